#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Event;

TEST(Event, OrderAndChangesDuringACall) {
    Event<int> ev;
    std::vector<std::string> log;
    int self = 0, added = 0;
    ev.AddListener([&](int v) { log.push_back("r1:" + std::to_string(v)); });
    self = ev.AddListener([&](int) {
        log.push_back("self");
        ev.RemoveListener(self);  // removes itself while running
        added = ev.AddListener([&](int) { log.push_back("added"); });
    });
    const int later = ev.AddListener([&](int) { log.push_back("later"); });
    ev.AddPersistentListener([&](int) { log.push_back("p"); });
    ev.AddListener([&](int) {
        ev.RemoveListener(later);
        log.push_back("r4");
    });

    ev.Invoke(7);
    // Persistent first; "later" ran before r4 removed it; "added" waits for the next call.
    EXPECT_EQ(log, (std::vector<std::string>{"p", "r1:7", "self", "later", "r4"}));
    EXPECT_EQ(ev.GetListenerCount(), 4u);

    log.clear();
    ev.Invoke(8);
    EXPECT_EQ(log, (std::vector<std::string>{"p", "r1:8", "r4", "added"}));

    ev.RemoveAllListeners();
    EXPECT_EQ(ev.GetListenerCount(), 1u);
    EXPECT_EQ(ev.GetPersistentEventCount(), 1u);
    ev.RemoveListener(added);  // already gone: nothing happens
    ev.RemoveListener(12345);
    EXPECT_EQ(ev.GetListenerCount(), 1u);
}

TEST(Event, ClearingAndNestingInsideACall) {
    Event<> ev;
    int outer = 0, second = 0, nested = 0;
    ev.AddListener([&] {
        if (++outer == 1) {
            ev.AddListener([&] { ++nested; });
            ev.Invoke();  // a nested call sees the listener just added
        }
    });
    ev.AddListener([&] {
        ++second;
        ev.RemoveAllIncludingPersistent();
    });
    ev.Invoke();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(second, 1);  // the nested call cleared everything, so the outer one stops
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(ev.GetListenerCount(), 0u);
    ev.Invoke();
    EXPECT_EQ(outer, 2);
}

TEST(Event, ManyRemovalsKeepTheRestAndCopiesAreIndependent) {
    Event<int> ev;
    std::vector<int> ids;
    long sum = 0;
    for (int i = 0; i < 1000; ++i) ids.push_back(ev.AddListener([&sum, i](int) { sum += i; }));
    for (int i = 0; i < 1000; ++i)
        if (i % 3) ev.RemoveListener(ids[static_cast<size_t>(i)]);
    ev.Invoke(0);
    long want = 0;
    for (int i = 0; i < 1000; i += 3) want += i;
    EXPECT_EQ(sum, want);

    Event<int> copy = ev;
    copy.RemoveListener(ids[0]);
    EXPECT_EQ(ev.GetListenerCount(), 334u);
    EXPECT_EQ(copy.GetListenerCount(), 333u);
    sum = 0;
    copy.Invoke(0);
    EXPECT_EQ(sum, want);  // listener 0 adds nothing
    const int fresh = copy.AddListener([](int) {});
    EXPECT_GT(fresh, ids.back());  // ids stay unique in the copy
}

}  // namespace
