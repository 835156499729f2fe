/*
 * Places a child under a moved, rotated and mirrored parent, converts its position to world space
 * and back, then re-parents it in both modes, each step starting from the position the previous
 * one left.
 */
#include "engine/core/transform.h"
#include "engine/core/game_object.h"
#include "engine/testing/harness.h"

namespace {
using engine::GameObject;

TEST(Transform, WorldAndLocalRoundTripUnderRotationAndMirror) {
    engine::testing::Harness h;
    auto* parent = GameObject::Create("p");
    parent->transform()->SetLocalPosition({1, 2, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({-1, 2, 1});
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1,0) is mirrored to (-1,0), turned by
    // 90 degrees to (0,-1) and moved by (1,2) to (1,1).
    engine::Vector3 w = child->transform()->position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 1, 1e-5);
    engine::Vector3 back = parent->transform()->InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    // Re-parenting keeps the world position when asked, and the local one otherwise.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(child->transform()->position().y, 1, 1e-5);
    child->transform()->SetParent(parent->transform(), false);
    // Detached, the child had the local position (1,1), which is now carried over unchanged.
    EXPECT_NEAR(child->transform()->localPosition().x, 1, 1e-5);
    EXPECT_NEAR(child->transform()->localPosition().y, 1, 1e-5);
    EXPECT_NEAR(parent->transform()->eulerAngles().z, 90, 1e-3);
}

}  // namespace
