// Contact callbacks that destroy parts of the contact while others are still to hear of it.
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

// Acts on its first collision enter and writes down what it saw of the collision.
struct Listener : Behaviour {
    std::function<void(const Collision2D&)> act;
    int enters = 0;
    // Names in the order collider, otherCollider, rigidbody, otherRigidbody, with "-" for a null;
    // it holds the latest enter only.
    std::string seen;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        seen.clear();
        for (Collider2D* k : {c.collider, c.otherCollider}) seen += k ? k->gameObject()->name + " " : "- ";
        for (Rigidbody2D* r : {c.rigidbody, c.otherRigidbody}) seen += r ? r->gameObject()->name + " " : "- ";
        // Following the contact's pointers touches the objects themselves, so a pointer left to a
        // destroyed part would be used here rather than go unnoticed.
        for (const auto& p : c.contacts) {
            (void)(p.collider ? p.collider->gameObject() : nullptr);
            (void)(p.rigidbody ? p.rigidbody->gameObject() : nullptr);
        }
        if (act) {
            // act is emptied before the call, because a moved-from function has no guaranteed
            // state and a further enter must not run it again.
            auto fn = std::move(act);
            act = nullptr;
            fn(c);
        }
    }
};

class ContactDestructionTest : public testing::EngineTest {
protected:
    void SetUp() override { Physics2D::SetGravity({0, 0}); }
    // Default circles have radius 0.5, so balls at -2 and 2 closing at 8 units per second touch
    // near x 0 after about 3 / 8 = 0.375 s.
    GameObject* Ball(const std::string& name, float x, float vx) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<Rigidbody2D>()->SetVelocity({vx, 0});
        go->AddComponent<CircleCollider2D>();
        return go;
    }
};

TEST_F(ContactDestructionTest, FirstListenerDestroysPartsOfTheContact) {
    struct Case {
        const char* name;
        std::function<void(GameObject* self, GameObject* other)> act;
        std::string secondSaw;  // what the second listener on the same object read
    };
    // The listeners sit on a, so b is the collider and a the otherCollider. Losing a's body blanks
    // the fourth name, losing b's body the third. An empty string means the second listener is not
    // called at all, as its object no longer has the collider.
    const Case cases[] = {
        {"its own collider",
         [](GameObject* self, GameObject*) { Object::DestroyImmediate(self->GetComponent<Collider2D>()); }, ""},
        {"its own body",
         [](GameObject* self, GameObject*) { Object::DestroyImmediate(self->GetComponent<Rigidbody2D>()); },
         "b a b - "},
        {"the other's body",
         [](GameObject*, GameObject* other) { Object::DestroyImmediate(other->GetComponent<Rigidbody2D>()); },
         "b a - a "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = Ball("a", -2, 4);
        auto* b = Ball("b", 2, -4);
        auto* first = a->AddComponent<Listener>();
        auto* second = a->AddComponent<Listener>();
        first->act = [&, act = c.act](const Collision2D&) { act(a, b); };
        ASSERT_TRUE(h.RunUntil([&] { return first->enters > 0; }, 2.0));
        EXPECT_EQ(second->seen, c.secondSaw);
        EXPECT_EQ(second->enters, c.secondSaw.empty() ? 0 : 1);
        // Both balls go before the next case builds its own pair under the same names.
        Object::DestroyImmediate(a);
        Object::DestroyImmediate(b);
        h.Step();
    }
}

TEST_F(ContactDestructionTest, AStepFromInsideACallbackIsSkippedAndDeliveryGoesOn) {
    auto* a = Ball("a", -2, 4);
    auto* b = Ball("b", 2, -4);
    auto* first = a->AddComponent<Listener>();
    auto* second = b->AddComponent<Listener>();
    first->act = [](const Collision2D&) { Physics2D::Simulate(0.02f); };
    ASSERT_TRUE(h.RunUntil([&] { return first->enters > 0; }, 2.0));
    EXPECT_TRUE(h.HasLog("Physics2D: a step from inside a contact callback is skipped", LogType::Warning));
    EXPECT_EQ(second->enters, 1);
    // Read from b's side, so a comes first; four names show that the refused step left the
    // collision whole.
    EXPECT_EQ(second->seen, "a b a b ");
}

}  // namespace
}  // namespace engine
