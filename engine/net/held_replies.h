#pragma once
// Replies that a server in this process holds back on purpose (a hang, a slow reply), known by
// the transfer id that WebRequest sends in the header kTransferHeader while the clock is
// virtual. On the virtual clock the network poll waits for every other loopback transfer to
// finish, so a reply on its way is never overtaken by virtual time (a time-out firing first
// because the machine is busy). Header-only: test servers outside the engine library use it.
#include <mutex>
#include <set>
#include <string>

namespace engine::net {

inline constexpr const char* kTransferHeader = "X-Engine-Transfer";

class HeldReplies {
public:
    static bool IsHeld(const std::string& id) {
        std::lock_guard<std::mutex> lock(mu());
        return ids().count(id) != 0;
    }
    // Marks the transfer as held for the scope's life (no-op for an empty id).
    class Scope {
    public:
        explicit Scope(std::string id) : id_(std::move(id)) {
            if (id_.empty()) return;
            std::lock_guard<std::mutex> lock(mu());
            ids().insert(id_);
        }
        ~Scope() {
            if (id_.empty()) return;
            std::lock_guard<std::mutex> lock(mu());
            if (auto it = ids().find(id_); it != ids().end()) ids().erase(it);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string id_;
    };

private:
    static std::mutex& mu() {
        static std::mutex m;
        return m;
    }
    static std::multiset<std::string>& ids() {
        static std::multiset<std::string> s;
        return s;
    }
};

}  // namespace engine::net
