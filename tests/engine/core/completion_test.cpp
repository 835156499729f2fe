/*
 * Checks how a routine waiting on a Completion is resumed: with which outcome, in which frame and
 * how often. Each test starts Await on a behaviour, steps the harness by hand and compares what
 * was written to Seen, while the source is finished, dropped or outlived by its waiter. Outcomes
 * that must not arrive are checked by stepping further and finding Seen still empty.
 */
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/testing/harness.h"

namespace {
using engine::Completion;
using engine::CompletionSource;
using engine::GameObject;
using engine::Outcome;

class Host : public engine::Behaviour {};

class CompletionTest : public engine::testing::EngineTest {
protected:
    GameObject* go = GameObject::Create("host");
    Host* host = go->AddComponent<Host>();
};

// Both lists grow together, one pair per resume, so their length also shows how often a routine
// was resumed.
struct Seen {
    std::vector<Outcome> outcomes;
    std::vector<int> frames;
};

// Writes through a plain pointer, so the Seen must outlive any resume of the routine.
engine::Routine Await(Completion c, Seen* seen) {
    Outcome o = co_await c;
    seen->outcomes.push_back(o);
    seen->frames.push_back(engine::Time::frameCount);
}

TEST_F(CompletionTest, ResumesWithTheOutcomeOnceFinishedAndOnlyOnce) {
    for (Outcome want : {Outcome::Completed, Outcome::Killed}) {
        CompletionSource src;
        Seen seen;
        host->StartCoroutine(Await(src.completion(), &seen));
        h.Step(3);
        EXPECT_TRUE(seen.outcomes.empty());
        src.Finish(want);
        src.Finish(want == Outcome::Completed ? Outcome::Killed : Outcome::Completed);  // the first finish counts
        int finishedAt = engine::Time::frameCount;
        h.Step(3);
        ASSERT_EQ(seen.outcomes, std::vector<Outcome>{want});
        // Finish does not resume the waiter on the spot; that happens in the next frame.
        EXPECT_EQ(seen.frames[0], finishedAt + 1);
    }
}

TEST_F(CompletionTest, DoneAndEmptyCompletionsDoNotSuspend) {
    Seen seen;
    host->StartCoroutine(Await(Completion::Done(Outcome::Completed), &seen));
    host->StartCoroutine(Await(Completion{}, &seen));
    // No step has been run yet, so both routines went straight through. An empty Completion counts
    // as killed.
    EXPECT_EQ(seen.outcomes, (std::vector<Outcome>{Outcome::Completed, Outcome::Killed}));
    EXPECT_EQ(seen.frames, (std::vector<int>{0, 0}));
}

TEST_F(CompletionTest, LastSourceCopyGoneUnfinishedKills) {
    Seen seen;
    {
        CompletionSource src;
        CompletionSource copy = src;
        host->StartCoroutine(Await(src.completion(), &seen));
        { CompletionSource drop = std::move(copy); }
        h.Step(2);
        EXPECT_TRUE(seen.outcomes.empty()) << "a copy still owns the record";
    }
    // Both copies are gone now, and the waiter hears of it in the next step.
    h.Step(1);
    EXPECT_EQ(seen.outcomes, std::vector<Outcome>{Outcome::Killed});
}

TEST_F(CompletionTest, RoutineStoppedByDeactivationOrDestructionNeverResumes) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        GameObject* g = GameObject::Create("owner");
        auto* owner = g->AddComponent<Host>();
        CompletionSource src;
        Seen seen;
        owner->StartCoroutine(Await(src.completion(), &seen));
        if (destroy)
            engine::Object::Destroy(g);
        else
            g->SetActive(false);
        // Lets the Destroy take effect before the source completes.
        h.Step(1);
        src.Complete();
        h.Step(3);
        EXPECT_TRUE(seen.outcomes.empty());
        if (!destroy) {
            // Reactivation does not bring the stopped routine back either.
            g->SetActive(true);
            h.Step(2);
            EXPECT_TRUE(seen.outcomes.empty());
        }
    }
}

TEST_F(CompletionTest, CallbackAdapterCompletesWhenCalledAndKillsWhenDropped) {
    std::function<void()> kept;
    Completion called = engine::CompletionFromCallback([&](std::function<void()> done) { kept = done; });
    Completion dropped = engine::CompletionFromCallback([](std::function<void()>) {});
    // The adapter's function returned without keeping done, so its last copy went uncalled and the
    // result was settled at once.
    EXPECT_TRUE(dropped.done());
    EXPECT_EQ(dropped.outcome(), Outcome::Killed);
    EXPECT_FALSE(called.done());
    kept();
    EXPECT_TRUE(called.completed());
    kept = nullptr;  // dropping it after the call changes nothing
    EXPECT_TRUE(called.completed());
}

}  // namespace
