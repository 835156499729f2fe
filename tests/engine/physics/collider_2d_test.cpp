/*
 * Checks where 2D colliders say they are once parent, rotation, scale and offset have been
 * applied, largely by asking OverlapPoint about points just inside and just outside an edge. Place
 * builds the parent and child for cases that need a hierarchy or a sprite; other tests create bare
 * objects. Answers are read straight after the setters with no simulation step between, and the
 * last test steps only because its final warning comes from building the shape in the world.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using testing::EngineTest;

class Collider2DTest : public EngineTest {
protected:
    // An object under a parent, so every placement goes through the hierarchy.
    GameObject* Place(Vector3 parentPos, float parentRotZ, Vector3 pos, float rotZ, Vector3 scale) {
        auto* parent = GameObject::Create("parent");
        parent->transform()->SetPosition(parentPos);
        parent->transform()->SetEulerAngles({0, 0, parentRotZ});
        auto* go = GameObject::Create("shape", parent->transform());
        go->transform()->SetLocalPosition(pos);
        go->transform()->SetLocalEulerAngles({0, 0, rotZ});
        go->transform()->SetLocalScale(scale);
        return go;
    }
};

// The placement fields feed Place, offset is in the collider's local space, and the two probe
// points are in world space.
struct ContainCase {
    const char* name;
    Vector3 parentPos;
    float parentRot;
    Vector3 pos;
    float rot;
    Vector3 scale;
    Vector2 offset;
    Vector2 inside;
    Vector2 outside;
};

// A 2 x 1 box, offset (1, 0) in local space.
const ContainCase kBoxCases[] = {
    {"plain", {0, 0, 0}, 0, {0, 0, 0}, 0, {1, 1, 1}, {1, 0}, {1.9f, 0.4f}, {-0.1f, 0}},
    {"rotated 90", {0, 0, 0}, 0, {0, 0, 0}, 90, {1, 1, 1}, {1, 0}, {-0.4f, 1.9f}, {1.5f, 0}},
    {"mirrored x", {0, 0, 0}, 0, {0, 0, 0}, 0, {-1, 1, 1}, {1, 0}, {-1.9f, 0.4f}, {1.0f, 0}},
    {"mirrored and scaled", {0, 0, 0}, 0, {0, 0, 0}, 0, {-2, 0.5f, 1}, {1, 0}, {-3.9f, 0.2f}, {-3.9f, 0.3f}},
    {"parent moved and rotated", {5, 5, 0}, 90, {1, 0, 0}, 0, {1, 1, 1}, {1, 0}, {5, 7.9f}, {6, 6}},
};

// The last row traced: the child sits at (5, 6) turned upward, so local x 0 to 2 becomes world y 6
// to 8 and the half height becomes x 4.5 to 5.5. In the scaled row a y scale of 0.5 leaves a half
// height of 0.25, which separates 0.2 from 0.3.
TEST_F(Collider2DTest, BoxContainsUnderFullTransform) {
    for (const auto& c : kBoxCases) {
        SCOPED_TRACE(c.name);
        auto* go = Place(c.parentPos, c.parentRot, c.pos, c.rot, c.scale);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({2, 1});
        box->SetOffset(c.offset);
        EXPECT_TRUE(box->OverlapPoint(c.inside));
        EXPECT_FALSE(box->OverlapPoint(c.outside));
    }
}

TEST_F(Collider2DTest, CircleUsesLargerScaleAxisAndOffset) {
    auto* go = Place({10, 0, 0}, 0, {0, 0, 0}, 90, {-1, 3, 1});
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(0.5f);
    c->SetOffset({1, 0});  // local +x turns to world +y; the mirror flips it to -y
    Vector2 centre{10, -1};
    EXPECT_TRUE(c->OverlapPoint(centre + Vector2{1.45f, 0}));  // radius 0.5 * 3
    EXPECT_FALSE(c->OverlapPoint(centre + Vector2{1.55f, 0}));
    // Without the mirror the centre would be here; it is 2 away from the real centre, beyond the
    // radius of 1.5.
    EXPECT_FALSE(c->OverlapPoint({10, 1}));
    Bounds b = c->bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    EXPECT_NEAR(b.center.y, -1, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-4f);
}

TEST_F(Collider2DTest, ConcavePolygonWithHoleAndMirror) {
    auto* go = Place({0, 0, 0}, 0, {2, 0, 0}, 0, {-1, 1, 1});
    auto* p = go->AddComponent<PolygonCollider2D>();
    // An L shape: the notch at the top right is outside.
    p->SetPaths({{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}});
    // Mirrored about the object at x = 2: local x maps to 2 - x.
    EXPECT_TRUE(p->OverlapPoint({1.5f, 1.5f}));   // local (0.5, 1.5): upright part
    EXPECT_TRUE(p->OverlapPoint({0.5f, 0.5f}));   // local (1.5, 0.5): foot
    EXPECT_FALSE(p->OverlapPoint({0.5f, 1.5f}));  // local (1.5, 1.5): the notch
    // World x 2.5 is local -0.5, left of the shape; with the mirror ignored it would be local 0.5
    // and count as inside.
    EXPECT_FALSE(p->OverlapPoint({2.5f, 0.5f}));
    // A second path inside the first is a hole.
    p->SetPaths({{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}});
    // Local (1.5, 0) lies between the hole's edge at 1 and the outer edge at 2, while world x 2 is
    // local 0, the middle of the hole.
    EXPECT_TRUE(p->OverlapPoint({2 - 1.5f, 0}));
    EXPECT_FALSE(p->OverlapPoint({2, 0}));
}

TEST_F(Collider2DTest, PolygonTakesTheSpriteOutline) {
    auto sprite = Sprite::CreatePlaceholder("sticker", {2, 2}, Color::white());
    ASSERT_TRUE(sprite);
    // Two separate paths, a triangle and a unit square, so that probing both shows the whole
    // outline was taken.
    sprite->OverridePhysicsShape({{{0, 0}, {1, 0}, {0, 1}}, {{2, 2}, {3, 2}, {3, 3}, {2, 3}}});
    auto* go = Place({0, 0, 0}, 0, {0, 0, 0}, 0, {1, 1, 1});
    auto* p = go->AddComponent<PolygonCollider2D>();
    p->SetPaths(sprite.get());
    ASSERT_EQ(p->pathCount(), 2);
    EXPECT_EQ(p->GetPath(1).size(), 4u);
    EXPECT_TRUE(p->OverlapPoint({0.2f, 0.2f}));
    EXPECT_FALSE(p->OverlapPoint({0.8f, 0.8f}));  // beyond the triangle's slope
    EXPECT_TRUE(p->OverlapPoint({2.5f, 2.5f}));
    // A null sprite logs and leaves the two earlier paths in place; the cast gives the null its
    // Sprite pointer type.
    p->SetPaths(static_cast<const Sprite*>(nullptr));
    EXPECT_EQ(p->pathCount(), 2);
    EXPECT_TRUE(h.HasLogContaining("no sprite to take the outline from"));
}

TEST_F(Collider2DTest, DisabledOrInactiveColliderContainsNothing) {
    auto* go = GameObject::Create("box");
    auto* box = go->AddComponent<BoxCollider2D>();
    ASSERT_TRUE(box->OverlapPoint({0, 0}));
    box->SetEnabled(false);
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    EXPECT_EQ(box->bounds().size().x, 0);
    box->SetEnabled(true);
    go->SetActive(false);
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    go->SetActive(true);
    EXPECT_TRUE(box->OverlapPoint({0, 0}));
}

TEST_F(Collider2DTest, ContainmentFollowsTransformChangesWithoutAStep) {
    auto* go = GameObject::Create("box");
    auto* box = go->AddComponent<BoxCollider2D>();
    EXPECT_TRUE(box->OverlapPoint({0, 0}));
    // The default box is 1 wide, so at x 3 it covers 2.5 to 3.5; widened to 4 it covers 1 to 5.
    go->transform()->SetPosition({3, 0, 0});
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    EXPECT_TRUE(box->OverlapPoint({3.4f, 0}));
    box->SetSize({4, 1});
    EXPECT_TRUE(box->OverlapPoint({4.9f, 0}));
}

TEST_F(Collider2DTest, EdgeRadiusGrowsBoxWithRoundCorners) {
    auto* box = GameObject::Create("box")->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetEdgeRadius(0.5f);
    EXPECT_TRUE(box->OverlapPoint({1.45f, 0}));
    // The box's own corner is at (1, 1): this point is about 0.42 from it and the next about 0.57,
    // either side of the radius. Growth with square corners would accept both.
    EXPECT_TRUE(box->OverlapPoint({1.3f, 1.3f}));   // within 0.5 of the corner
    EXPECT_FALSE(box->OverlapPoint({1.4f, 1.4f}));  // beyond the rounded corner
    EXPECT_NEAR(box->bounds().extents.x, 1.5f, 1e-5f);
}

TEST_F(Collider2DTest, ClosestPointAndDistance) {
    auto* a = GameObject::Create("a")->AddComponent<BoxCollider2D>();
    auto* bGo = GameObject::Create("b");
    bGo->transform()->SetPosition({3, 0, 0});
    auto* b = bGo->AddComponent<CircleCollider2D>();

    // A point outside is clamped to the box's surface, half a unit from the centre; a point inside
    // comes back unchanged.
    Vector2 cp = a->ClosestPoint({2, 0.25f});
    EXPECT_NEAR(cp.x, 0.5f, 1e-5f);
    EXPECT_NEAR(cp.y, 0.25f, 1e-5f);
    EXPECT_EQ(a->ClosestPoint({0.1f, 0.1f}), Vector2(0.1f, 0.1f));

    ColliderDistance2D d = a->Distance(b);
    ASSERT_TRUE(d.isValid);
    EXPECT_FALSE(d.isOverlapped);
    EXPECT_NEAR(d.distance, 2.0f, 1e-3f);  // 3 - 0.5 - 0.5
    EXPECT_NEAR(d.normal.x, 1.0f, 1e-3f);

    // Overlap shows as a negative distance: 0.8 - 0.5 - 0.5 = -0.2, checked with a wider tolerance
    // than the separated case.
    bGo->transform()->SetPosition({0.8f, 0, 0});
    d = a->Distance(b);
    ASSERT_TRUE(d.isValid);
    EXPECT_TRUE(d.isOverlapped);
    EXPECT_NEAR(d.distance, -0.2f, 0.02f);

    b->SetEnabled(false);
    EXPECT_FALSE(a->Distance(b).isValid);
}

TEST_F(Collider2DTest, BadValuesWarnAndFallBack) {
    auto* go = GameObject::Create("bad");
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(-1);
    EXPECT_EQ(c->radius(), 0);
    EXPECT_TRUE(h.HasLogContaining("radius -1 is invalid"));
    auto* p = go->AddComponent<PolygonCollider2D>();
    p->SetPaths({{{0, 0}, {1, 0}, {1, 1}}});
    // After a path with a NaN, index 1 still reads (1, 0), the value it had before the call.
    p->SetPath(0, {{0, 0}, {std::nanf(""), 0}, {1, 1}});
    EXPECT_EQ(p->GetPath(0).size(), 3u);
    EXPECT_TRUE(p->GetPath(0)[1] == Vector2(1, 0));
    EXPECT_TRUE(p->GetPath(5).empty());
    // A degenerate outline is kept for point tests but warns when the world builds it.
    p->SetPaths({{{0, 0}, {1, 0}, {2, 0}}});
    // The warning waits until the world builds the three collinear points, so steps have to run
    // before the log is read.
    h.Step(3);
    EXPECT_TRUE(h.HasLogContaining("degenerate or self-intersecting"));
}

}  // namespace
}  // namespace engine
