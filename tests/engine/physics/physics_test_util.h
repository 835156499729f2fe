#pragma once
// Test helpers: a behaviour that writes down every physics callback it receives, and
// stepping by whole fixed steps.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/testing/harness.h"

namespace engine::physics_test {

struct Recorder : Behaviour {
    struct Entry {
        std::string what;   // "CollisionEnter", "TriggerExit", ...
        std::string other;  // the other object's name
        Collision2D collision;
    };
    std::vector<Entry> log;
    std::function<void(const std::string&)> onEvent;

    void Note(const std::string& what, const std::string& other, const Collision2D& c = {}) {
        log.push_back({what, other, c});
        if (onEvent) onEvent(what);
    }
    static std::string NameOf(const Collider2D* c) { return c ? c->gameObject()->name : "<null>"; }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("CollisionEnter", NameOf(c.collider), c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", NameOf(c.collider), c); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", NameOf(c.collider), c); }
    void OnTriggerEnter2D(Collider2D* o) override { Note("TriggerEnter", NameOf(o)); }
    void OnTriggerStay2D(Collider2D* o) override { Note("TriggerStay", NameOf(o)); }
    void OnTriggerExit2D(Collider2D* o) override { Note("TriggerExit", NameOf(o)); }

    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : log) n += e.what == what;
        return n;
    }
    // The event names without Stay, in order.
    std::vector<std::string> Transitions() const {
        std::vector<std::string> out;
        for (auto& e : log)
            if (e.what.find("Stay") == std::string::npos) out.push_back(e.what + ":" + e.other);
        return out;
    }
};

// Steps frames until exactly n more fixed steps have run.
inline void FixedSteps(testing::Harness& h, int n) {
    int target = static_cast<int>(Time::fixedTime / Time::fixedDeltaTime + 0.5f) + n;
    while (static_cast<int>(Time::fixedTime / Time::fixedDeltaTime + 0.5f) < target) h.Step();
}

}  // namespace engine::physics_test
