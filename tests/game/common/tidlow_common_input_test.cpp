// Arming and releasing touch targets, sorting orders and touch priority.
#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/input_driver.h"
#include "game/common/tidlow_common.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"
#include "tests/game/common/common_fixture.h"

namespace common_test {
namespace {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

// Each test builds its targets at the world origin with one-by-one colliders, so a single tap at
// the origin reaches whatever is there and overlapping targets compete for it. Taps go through an
// InputDriver built on the fixture's h, and presses are counted by listeners that capture local
// counters by reference.
class InputHelperTest : public CommonTest {
protected:
    // The game object owns the returned component. The order given here is what decides between
    // overlapping targets.
    UserInput* Target(const std::string& name, int order) {
        auto* go = GameObject::Create(name);
        go->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(order);
        go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        auto* u = go->AddComponent<UserInput>();
        TidlowCommon::InitInput(u, true, true, true);
        return u;
    }
};

TEST_F(InputHelperTest, ReleasedInputStaysEnabledButInertUntilArmedAgain) {
    engine::testing::InputDriver in(h);
    UserInput* u = Target("Cup", 0);
    EXPECT_TRUE(u->addBannerHeight);
    int presses = 0;
    u->onPress.AddListener([&](UserInput*) { ++presses; });
    in.TapWorld({0, 0, 0});
    EXPECT_EQ(presses, 1);

    TidlowCommon::InputRelease(u);
    EXPECT_TRUE(u->enabled());
    EXPECT_FALSE(u->useClick || u->useDrag || u->allowXAxis || u->allowYAxis);
    // Click is armed again before the tap. Otherwise an unchanged count would only show that the
    // click flag was off, not that the release dropped the listener.
    TidlowCommon::InitInput(u, true, false, false);
    in.TapWorld({0, 0, 0});
    EXPECT_EQ(presses, 1);  // its listeners are gone
    EXPECT_TRUE(u->useClick);
    EXPECT_FALSE(u->useDrag);

    // This switches the component itself off, whereas InputRelease leaves it enabled with its
    // flags cleared.
    TidlowCommon::SetUserTouch(u->gameObject(), false);
    EXPECT_FALSE(u->enabled());
    TidlowCommon::SetUserTouch(Obj("Plain")->gameObject(), false);  // no input there: nothing happens
}

TEST_F(InputHelperTest, SetOrderMovesTouchPriorityWithTheDrawingOrder) {
    engine::testing::InputDriver in(h);
    UserInput* back = Target("Back", 0);
    UserInput* front = Target("Front", 1);
    int backPresses = 0, frontPresses = 0;
    back->onPress.AddListener([&](UserInput*) { ++backPresses; });
    front->onPress.AddListener([&](UserInput*) { ++frontPresses; });
    in.TapWorld({0, 0, 0});
    EXPECT_EQ(frontPresses, 1);

    // Order 5 now beats Front's 1. Back's count of exactly 1 after this tap also proves the first
    // tap, won by Front, never reached it.
    TidlowCommon::SetOrder(back->gameObject(), 5);
    EXPECT_EQ(back->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 5);
    in.TapWorld({0, 0, 0});
    EXPECT_EQ(backPresses, 1);
    EXPECT_EQ(frontPresses, 1);
}

TEST_F(InputHelperTest, ZOrderLooksForGroupThenSpriteThenMeshOnTheObjectOrBelow) {
    // With no group, sprite or mesh to read, the answer is -1.
    EXPECT_EQ(TidlowCommon::GetZOrder(Obj("Bare")->gameObject()), -1);

    Transform* withChild = Obj("Parent");
    Obj("Child", withChild)->gameObject()->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(7);
    withChild->gameObject()->AddComponent<engine::MeshRenderer>()->SetSortingOrder(2);
    EXPECT_EQ(TidlowCommon::GetZOrder(withChild->gameObject()), 7);  // a sprite below beats a mesh on it

    // The group's 3 wins over the child sprite's 7, so the kind of component decides and not the
    // larger number.
    withChild->gameObject()->AddComponent<engine::SortingGroup>()->sortingOrder = 3;
    EXPECT_EQ(TidlowCommon::GetZOrder(withChild->gameObject()), 3);

    // SetOrder takes the group first.
    TidlowCommon::SetOrder(withChild->gameObject(), 9);
    EXPECT_EQ(withChild->gameObject()->GetComponent<engine::SortingGroup>()->sortingOrder, 9);
    EXPECT_EQ(withChild->gameObject()->GetComponent<engine::MeshRenderer>()->sortingOrder(), 2);
}

TEST_F(InputHelperTest, PointerPositionsGoThroughTheCamera) {
    // The queued move is read only after a step.
    engine::Input::QueueMouseMove({640, 360});
    h.Step();
    Vector3 w = TidlowCommon::GetMouseWorldPosition();
    EXPECT_NEAR(w.x, 0, 1e-4f);
    EXPECT_NEAR(w.y, 0, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-4f);  // depth 10 in front of the camera at z -10
    // The canvas origin is the lower left corner and 100 pixels make one unit: (1280 - 640) / 100
    // = 6.4.
    Vector3 c = TidlowCommon::GetCanvasWorldPosition(engine::Camera::main(), {1280, 720, 0});
    EXPECT_NEAR(c.x, 6.4f, 1e-3f);
    EXPECT_NEAR(c.y, 3.6f, 1e-3f);
}

}  // namespace
}  // namespace common_test
