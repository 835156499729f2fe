#pragma once
// A multicast event: listeners set at build time ("persistent", as the editor would wire them)
// plus run-time listeners. RemoveAllListeners removes only the run-time ones.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    int AddListener(Fn f) { return add(runtime_, std::move(f)); }
    int AddPersistentListener(Fn f) { return add(persistent_, std::move(f)); }
    void RemoveListener(int id) {
        erase(runtime_, id);
        erase(persistent_, id);
    }
    void RemoveAllListeners() { runtime_.clear(); }
    void RemoveAllIncludingPersistent() { runtime_.clear(); persistent_.clear(); }
    size_t GetListenerCount() const { return runtime_.size() + persistent_.size(); }
    size_t GetPersistentEventCount() const { return persistent_.size(); }

    // Listeners run in order: persistent first, then run-time, over a snapshot,
    // so a listener may add or remove listeners safely.
    void Invoke(Args... args) {
        auto snapP = persistent_;
        auto snapR = runtime_;
        for (auto& e : snapP) if (alive(persistent_, e.id)) e.fn(args...);
        for (auto& e : snapR) if (alive(runtime_, e.id)) e.fn(args...);
    }

private:
    struct Entry { int id; Fn fn; };
    int add(std::vector<Entry>& v, Fn f) {
        int id = ++nextId_;
        v.push_back({id, std::move(f)});
        return id;
    }
    static void erase(std::vector<Entry>& v, int id) {
        for (auto it = v.begin(); it != v.end(); ++it) if (it->id == id) { v.erase(it); return; }
    }
    static bool alive(const std::vector<Entry>& v, int id) {
        for (auto& e : v) if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> persistent_;
    std::vector<Entry> runtime_;
    int nextId_ = 0;
};

}  // namespace engine
