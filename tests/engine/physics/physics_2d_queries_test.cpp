/*
 * Asks the physics world point, circle and ray questions against a small layout that SetUp builds
 * for each test. Where several colliders match, the overlap queries answer with the one created
 * first and the raycast with the nearest, so the creation order in SetUp is part of the
 * expectations. Layer masks hold one bit per layer.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using testing::EngineTest;

class Physics2DQueryTest : public EngineTest {
protected:
    void SetUp() override {
        Physics2D::SetGravity({0, 0});
        far_ = Make("far", {10, 0}, 0);
        near_ = Make("near", {5, 0}, 2);
        trigger_ = Make("zone", {5, 0}, 0);
        trigger_->SetIsTrigger(true);
        // The zone spans x 3.5 to 6.5 and encloses near, a unit box from 4.5 to 5.5; far starts at
        // 9.5.
        trigger_->SetSize({3, 3});
    }
    BoxCollider2D* Make(const char* name, Vector2 pos, int layer) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->layer = layer;
        return go->AddComponent<BoxCollider2D>();
    }
    BoxCollider2D *far_, *near_, *trigger_;
};

TEST_F(Physics2DQueryTest, OverlapPointPrefersEarliestAndHonoursMaskAndTriggers) {
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), near_);             // created before the zone
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, 1 << 0), trigger_);  // near is on layer 2
    EXPECT_EQ(Physics2D::OverlapPoint({6.2f, 0}), trigger_);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({6.2f, 0}), nullptr);
    Physics2D::SetQueriesHitTriggers(true);
    // Moved without a step: queries bring the world up to date first.
    far_->transform()->SetPosition({0, 7, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 7}), far_);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    near_->SetEnabled(false);
    // The mask admits only near's layer, so the zone, still enabled, cannot answer in its place.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, 1 << 2), nullptr);
}

TEST_F(Physics2DQueryTest, OverlapCircle) {
    EXPECT_EQ(Physics2D::OverlapCircle({8, 0}, 1.0f, 1 << 0), nullptr);
    // The circle spans x 6.4 to 9.6, so it also touches the zone's right edge at 6.5 on the same
    // layer; far wins as the earlier of the two.
    EXPECT_EQ(Physics2D::OverlapCircle({8, 0}, 1.6f, 1 << 0), far_);  // reaches x 9.5
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, -1), nullptr);
    EXPECT_TRUE(h.HasLogContaining("invalid radius"));
}

TEST_F(Physics2DQueryTest, RaycastFindsFirstHitAlongTheRay) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, trigger_);  // its left edge at 3.5 comes first
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

    hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, 1 << 2);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near_);
    EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);

    // Too short to reach 3.5, then pointing away from the boxes, then no direction at all: none of
    // them hits.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

}  // namespace
}  // namespace engine
