#pragma once
// A multicast event: listeners set at build time ("persistent", as the editor would wire them)
// plus run-time listeners. RemoveAllListeners removes only the run-time ones.
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    // A copy holds the live listeners under the same ids.
    Event(const Event& o) : nextId_(o.nextId_) { copyFrom(o); }
    Event& operator=(const Event& o) {
        if (this == &o) return *this;
        persistent_.clear();
        runtime_.clear();
        index_.clear();
        live_[0] = live_[1] = 0;
        dead_[0] = dead_[1] = 0;
        nextId_ = o.nextId_;
        copyFrom(o);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    int AddListener(Fn f) { return add(kRuntime, std::move(f)); }
    int AddPersistentListener(Fn f) { return add(kPersistent, std::move(f)); }
    // O(1): the entry is marked dead and swept later, never while a call is running.
    void RemoveListener(int id) {
        auto it = index_.find(id);
        if (it == index_.end()) return;
        Entry* e = it->second;
        index_.erase(it);
        kill(*e);
        sweep();
    }
    void RemoveAllListeners() {
        killAll(kRuntime);
        sweep();
    }
    void RemoveAllIncludingPersistent() {
        killAll(kRuntime);
        killAll(kPersistent);
        sweep();
    }
    size_t GetListenerCount() const { return live_[0] + live_[1]; }
    size_t GetPersistentEventCount() const { return live_[kPersistent]; }

    // Listeners run in order: persistent first, then run-time. Those added during the call
    // wait for the next one and those removed during it are skipped, so a listener may add
    // or remove listeners safely. Entries live on the heap, so a running listener is never
    // moved or destroyed under itself.
    void Invoke(Args... args) {
        ++depth_;
        struct Leave {
            Event* ev;
            ~Leave() {
                if (--ev->depth_ == 0) ev->sweep();
            }
        } leave{this};
        const size_t np = persistent_.size();
        const size_t nr = runtime_.size();
        for (size_t i = 0; i < np; ++i) {
            Entry* e = persistent_[i].get();
            if (!e->dead) e->fn(args...);
        }
        for (size_t i = 0; i < nr; ++i) {
            Entry* e = runtime_[i].get();
            if (!e->dead) e->fn(args...);
        }
    }

private:
    static constexpr int kPersistent = 0;
    static constexpr int kRuntime = 1;
    struct Entry {
        int id;
        int list;
        bool dead = false;
        Fn fn;
    };
    using List = std::vector<std::unique_ptr<Entry>>;

    List& list(int which) { return which == kPersistent ? persistent_ : runtime_; }

    int add(int which, Fn f) {
        int id = ++nextId_;
        auto e = std::make_unique<Entry>(Entry{id, which, false, std::move(f)});
        index_.emplace(id, e.get());
        list(which).push_back(std::move(e));
        ++live_[which];
        return id;
    }
    void kill(Entry& e) {
        if (e.dead) return;
        e.dead = true;
        --live_[e.list];
        ++dead_[e.list];
    }
    void killAll(int which) {
        for (auto& e : list(which)) {
            if (e->dead) continue;
            index_.erase(e->id);
            kill(*e);
        }
    }
    // Drops dead entries once they are at least half of a list (amortised O(1) per removal),
    // and only when no call is running over the lists.
    void sweep() {
        if (depth_ > 0) return;
        for (int which : {kPersistent, kRuntime}) {
            List& v = list(which);
            if (dead_[which] == 0 || dead_[which] * 2 < v.size()) continue;
            std::erase_if(v, [](const std::unique_ptr<Entry>& e) { return e->dead; });
            dead_[which] = 0;
        }
    }
    void copyFrom(const Event& o) {
        for (int which : {kPersistent, kRuntime})
            for (auto& e : o.list(which))
                if (!e->dead) {
                    auto c = std::make_unique<Entry>(Entry{e->id, which, false, e->fn});
                    index_.emplace(c->id, c.get());
                    list(which).push_back(std::move(c));
                    ++live_[which];
                }
    }
    const List& list(int which) const { return which == kPersistent ? persistent_ : runtime_; }

    List persistent_;
    List runtime_;
    std::unordered_map<int, Entry*> index_;
    size_t live_[2] = {0, 0};
    size_t dead_[2] = {0, 0};
    int depth_ = 0;
    int nextId_ = 0;
};

}  // namespace engine
