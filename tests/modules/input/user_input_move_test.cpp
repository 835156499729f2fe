/*
 * Checks where UserInput::Move lets a target go: axis locks hold a coordinate, and the visible
 * screen area or a movable boundary limits the position. The limits are inset by paddings that
 * RefreshColliderData derives from the collider and the custom paddings, so the tests call it
 * after changing either. Many checks call Move directly; one goes through a real drag.
 */
#include <algorithm>
#include <vector>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/modules/input/input_fixture.h"

namespace input_test {
namespace {

// Rows are filled by position, so a changed field order can shift the flags without a compile
// error. `to` is the point passed to Move from the origin, `expected` the position afterwards.
struct LockCase {
    bool xAxis, left, right, yAxis, up, down;
    Vector3 to, expected;
};

TEST_F(InputTest, AxisLocksKeepTheLockedCoordinate) {
    const LockCase cases[] = {
        {true, false, true, true, true, true, {-1, 1, 0}, {0, 1, 0}},  // left locked: y still follows
        {true, false, true, true, true, true, {1, 1, 0}, {1, 1, 0}},
        {true, true, false, true, true, true, {1, -1, 0}, {0, -1, 0}},
        {false, true, true, true, true, true, {2, 2, 0}, {0, 2, 0}},
        {true, true, true, true, false, true, {1, 1, 0}, {1, 0, 0}},
        {true, true, true, true, true, false, {1, -1, 0}, {1, 0, 0}},
        {true, true, true, false, true, true, {-1, 1, 0}, {-1, 0, 0}},
    };
    UserInput* u = Box("box", {0, 0, 0});
    for (const LockCase& c : cases) {
        u->transform()->SetPosition({0, 0, 0});
        u->allowXAxis = c.xAxis, u->allowLeft = c.left, u->allowRight = c.right;
        u->allowYAxis = c.yAxis, u->allowUp = c.up, u->allowDown = c.down;
        u->Move(c.to);
        EXPECT_EQ(u->transform()->position(), c.expected) << c.to.x << "," << c.to.y;
    }

    // The same through a real drag: dragging left with the left lock leaves x where it was.
    u->transform()->SetPosition({0, 0, 0});
    u->allowXAxis = u->allowYAxis = u->allowRight = u->allowUp = u->allowDown = true;
    u->allowLeft = false;
    MouseDown({0, 0, 0});
    MouseTo({-2, 1, 0});
    MouseUp();
    EXPECT_EQ(u->transform()->position(), Vector3(0, 1, 0));
}

TEST_F(InputTest, ClampsToTheVisibleAreaOrTheMovableBoundary) {
    UserInput* u = Box("box", {0, 0, 0});
    auto moveTo = [&](Vector3 t) {
        u->transform()->SetPosition({0, 0, 0});
        u->Move(t);
        return u->transform()->position();
    };
    // Half the view is 6.4 x 3.6 and the box reaches 0.5 from its centre: 6.4 - 0.5 = 5.9 and 3.6
    // - 0.5 = 3.1.
    EXPECT_EQ(moveTo({100, 100, 0}), Vector3(5.9f, 3.1f, 0));  // its edge meets the screen's
    EXPECT_EQ(moveTo({-100, -100, 0}), Vector3(-5.9f, -3.1f, 0));
    u->customPaddingRight = 0.2f;
    u->customPaddingTop = -0.5f;  // may pass the top edge by half a unit
    u->RefreshColliderData();
    u->RefreshColliderData();  // repeated refreshes do not accumulate
    // Right: 6.4 - 0.5 - 0.2 = 5.7. Top: 3.6 - 0.5 + 0.5 = 3.6. A second refresh that added up
    // would give 5.5 on the right.
    EXPECT_EQ(moveTo({100, 100, 0}), Vector3(5.7f, 3.6f, 0));
    u->customPaddingRight = u->customPaddingTop = 0;
    u->RefreshColliderData();

    engine::Screen::SetResolution(3000, 1000);  // 3:1, wider than the widest used ratio
    // The usable half width is 3.6 * 2.16666, about 7.8, instead of the 10.8 that the screen
    // shows.
    EXPECT_EQ(moveTo({100, 0, 0}), Vector3(3.6f * 2.16666f - 0.5f, 0, 0));
    engine::Screen::SetResolution(1280, 720);

    u->boundraryScreen = false;
    EXPECT_EQ(moveTo({100, 100, 0}), Vector3(100, 100, 0));
    u->boundraryScreen = true;

    auto* area = engine::GameObject::Create("area");
    area->transform()->SetPosition({1, 1, 0});
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    box->SetSize({4, 2});
    box->SetOffset({0.5f, 0});
    manager()->SetMovableBoundary(box);
    // The area's centre is (1.5, 1), so it covers x from -0.5 to 3.5 and y from 0 to 2; less 0.5
    // per side, the target's centre may go from 0 to 3 and from 0.5 to 1.5.
    EXPECT_EQ(moveTo({100, 100, 0}), Vector3(3.0f, 1.5f, 0));
    EXPECT_EQ(moveTo({-100, -100, 0}), Vector3(0.0f, 0.5f, 0));
    manager()->SetMovableBoundary(nullptr);

    // Wider and taller than the screen: the left and top bounds win.
    UserInput* big = Box("big", {0, 0, 0}, 0, {20, 20});
    big->Move({0, 0, 0});
    // A left edge at -6.4 needs x = -6.4 + 10 = 3.6, and a top edge at 3.6 needs y = 3.6 - 10 =
    // -6.4.
    EXPECT_EQ(big->transform()->position(), Vector3(3.6f, -6.4f, 0));
}

TEST_F(InputTest, MirroredTargetsStayInsideTheScreen) {
    UserInput* box = Box("box", {0, 0, 0}, 0, {2, 1});
    box->GetComponent<engine::BoxCollider2D>()->SetOffset({0.5f, 0.25f});
    // A negative scale swaps the sides: the local span -0.5 to 1.5 becomes -1.5 to 0.5 in the
    // world.
    box->transform()->SetLocalScale({-1, 1, 1});

    auto* go = engine::GameObject::Create("circle");
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetOffset({0.3f, 0.2f});
    go->transform()->SetLocalScale({-1.5f, -1.5f, 1});
    UserInput* round = go->AddComponent<UserInput>();

    for (UserInput* u : {box, round}) {
        u->RefreshColliderData();
        EXPECT_GT(std::min({u->paddingLeft(), u->paddingRight(), u->paddingTop(), u->paddingBottom()}), 0.0f);
        engine::Collider2D* c = u->TouchCollider();
        u->Move({100, 100, 0});
        // The collider's world bounds are compared, as the offset keeps its centre away from the
        // transform.
        EXPECT_NEAR(c->bounds().max().x, 6.4f, 1e-4);
        EXPECT_NEAR(c->bounds().max().y, 3.6f, 1e-4);
        u->Move({-100, -100, 0});
        EXPECT_NEAR(c->bounds().min().x, -6.4f, 1e-4);
        EXPECT_NEAR(c->bounds().min().y, -3.6f, 1e-4);
    }
}

TEST_F(InputTest, PolygonPaddingsDoNotDependOnPointOrder) {
    std::vector<Vector2> pts = {{2, 0}, {0, 1}, {-1, 0}, {0, -2}};  // first point is the rightmost
    auto* go = engine::GameObject::Create("poly");
    auto* poly = go->AddComponent<engine::PolygonCollider2D>();
    poly->SetOffset({0.5f, 0.25f});
    UserInput* u = go->AddComponent<UserInput>();
    ASSERT_EQ(u->colliderType, Morvo::Module::Input::EColliderType::Polygon);
    // Four turns bring each point to the front in one winding, the next four do so in the other.
    for (int turn = 0; turn < 8; ++turn) {
        if (turn == 4) std::reverse(pts.begin(), pts.end());
        std::rotate(pts.begin(), pts.begin() + 1, pts.end());
        poly->SetPaths({pts});
        u->RefreshColliderData();
        // Half extents 1.5 x 1.5 around the offset.
        EXPECT_FLOAT_EQ(u->paddingLeft(), 1.0f) << turn;
        EXPECT_FLOAT_EQ(u->paddingRight(), 2.0f) << turn;
        EXPECT_FLOAT_EQ(u->paddingTop(), 1.75f) << turn;
        EXPECT_FLOAT_EQ(u->paddingBottom(), 1.25f) << turn;
    }
}

TEST_F(InputTest, ColliderKindAndResizeOnTheWrongKind) {
    auto* bare = engine::GameObject::Create("bare");
    UserInput* u = bare->AddComponent<UserInput>();
    // With no collider on the object, UserInput settles on a circle and adds one itself.
    EXPECT_EQ(u->colliderType, Morvo::Module::Input::EColliderType::Circle);
    ASSERT_NE(bare->GetComponent<engine::CircleCollider2D>(), nullptr);  // added for it
    u->ModifyCollsionRadius(2);
    EXPECT_FLOAT_EQ(bare->GetComponent<engine::CircleCollider2D>()->radius(), 2.0f);

    UserInput* box = Box("box", {0, 0, 0});
    // The box has no circle collider, so the call logs an error that ends with the object's name.
    box->ModifyCollsionRadius(2);
    EXPECT_TRUE(h.HasLog("CircleCollider2D를 찾을수 없습니다 box", engine::LogType::Error));
    box->ModifyCollisionSize({3, 3});
    EXPECT_EQ(box->GetComponent<engine::BoxCollider2D>()->size(), Vector2(3, 3));
    u->ModifyCollisionSize({3, 3});
    EXPECT_TRUE(h.HasLog("BoxCollider2D 찾을수 없습니다 bare", engine::LogType::Error));
}

}  // namespace
}  // namespace input_test
