/*
 * Runs the transform shortcuts for moving, scaling, rotating, shaking, punching, jumping and
 * following a path, and checks the transform at chosen steps. Most tests use a linear ease and the
 * fixture's 0.25 s frame, so expected values are plain fractions of the way. The shake and punch
 * bounds are sampled at 60 frames per second instead, and checked as limits, not as exact values.
 */
#include <cmath>

#include "tween_fixture.h"

namespace tween_test {
namespace {

Transform* NewObject(const char* name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->transform();
}

TEST_F(TweenTest, MoveAndScaleShortcutsOnWorldLocalAndSingleAxes) {
    Transform* parent = NewObject("parent");
    // An offset parent makes world and local positions differ, so a shortcut that wrote the wrong
    // one would fail.
    parent->SetPosition({10, 0, 0});
    Transform* tr = NewObject("child", parent);
    Move(tr, {14, 4, 0}, 1).SetEase(Ease::Linear);
    h.Step(2);
    EXPECT_EQ(tr->position(), Vector3(12, 2, 0));
    EXPECT_EQ(tr->localPosition(), Vector3(2, 2, 0));
    // Finishes the move at local (4, 4, 0), the start for the single-axis tweens.
    h.Step(2);

    LocalMoveY(tr, 0, 1).SetEase(Ease::Linear);
    ScaleX(tr, 3, 1).SetEase(Ease::Linear);
    // Half way: y from 4 to 2 and x scale from 1 to 2, with the other axes untouched.
    h.Step(2);
    EXPECT_EQ(tr->localPosition(), Vector3(4, 2, 0));
    EXPECT_EQ(tr->localScale(), Vector3(2, 1, 1));
    h.Step(2);
    Scale(tr, 0.5f, 1).SetEase(Ease::Linear);
    h.Step(4);
    EXPECT_EQ(tr->localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(TweenTest, RotationShortestWayAndBeyond360) {
    Transform* a = NewObject("a");
    a->SetEulerAngles({0, 0, 350});
    Rotate(a, {0, 0, 10}, 1).SetEase(Ease::Linear);  // +20 through 0, not -340
    h.Step(2);
    // The turn passes through 360, which fmod folds to 0.
    EXPECT_NEAR(std::fmod(a->eulerAngles().z + 360, 360), 0, 1e-2f);

    Transform* b = NewObject("b");
    // The shortest way would see -360 as no turn at all; this mode goes round, so the steps read
    // -90 as 270 and then -180 as 180.
    LocalRotate(b, {0, 0, -360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);  // one whole turn
    h.Step();
    EXPECT_NEAR(b->localEulerAngles().z, 270, 1e-2f);
    h.Step();
    EXPECT_NEAR(b->localEulerAngles().z, 180, 1e-2f);
    h.Step(2);
    // Adding 1 moves the wrap away from the expected angle: a hair under 360 and a hair over 0
    // both come out near 1.
    EXPECT_NEAR(std::fmod(b->localEulerAngles().z + 1, 360), 1, 1e-2f);
}

TEST_F(TweenTest, ShakeWithoutVibrationOrRandomnessFloatsAndRepeats) {
    Transform* tr = NewObject("float");
    tr->SetLocalPosition({1, 2, 0});
    ShakePosition(tr, Vector3(0, -1, 0), 1, 0, 0, false, false).SetEase(Ease::Linear).SetLoops(-1);
    // Down by the full strength at half time and back by 1 s; the last two steps show the second
    // loop repeating the path.
    const float ys[] = {1.5f, 1, 1.5f, 2, 1.5f, 1};
    for (size_t i = 0; i < std::size(ys); ++i) {
        h.Step();
        EXPECT_NEAR(tr->localPosition().y, ys[i], 1e-5f) << "step " << i + 1;
        EXPECT_FLOAT_EQ(tr->localPosition().x, 1);
    }
}

TEST_F(TweenTest, ShakeAndPunchStayWithinStrengthAndEndWhereTheyBegan) {
    h.SetFrameTime(1.0 / 60.0);
    Transform* s = NewObject("shake");
    Transform* p = NewObject("punch");
    p->SetLocalScale({2, 2, 2});
    ShakePosition(s, 0.5f, 1);
    PunchScale(p, {0.5f, 0.5f, 0}, 0.6f, 8, 0.5f);
    float maxShake = 0, maxPunch = 0;
    bool shakeMoved = false;
    // 60 frames are 1 s, the whole shake, with the 0.6 s punch well over by then.
    for (int i = 0; i < 60; ++i) {
        h.Step();
        Vector3 off = s->localPosition();
        // The limit holds for each axis, so the largest component is compared; the length of the
        // offset could exceed 0.5.
        maxShake = std::max(maxShake, std::max({std::fabs(off.x), std::fabs(off.y), std::fabs(off.z)}));
        // Keeps a shake that does nothing from passing the upper limit.
        shakeMoved |= off.magnitude() > 0.05f;
        maxPunch = std::max(maxPunch, p->localScale().x - 2);
    }
    EXPECT_TRUE(shakeMoved);
    EXPECT_LE(maxShake, 0.5f + 1e-4f);
    EXPECT_GT(maxPunch, 0.2f);
    EXPECT_LE(maxPunch, 0.5f + 1e-4f);
    EXPECT_EQ(s->localPosition(), Vector3::zero());
    EXPECT_EQ(p->localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, JumpAndPathShortcuts) {
    Transform* j = NewObject("jumper");
    // Two arcs in 1 s take 0.5 s each, so every step moves x by 1 and the odd steps are at the
    // top.
    Jump(j, {4, 0, 0}, 1.0f, 1.0f, 2).SetEase(Ease::Linear);
    h.Step();
    EXPECT_EQ(j->position(), Vector3(1, 1, 0));  // top of the first arc
    h.Step();
    EXPECT_EQ(j->position(), Vector3(2, 0, 0));  // landed between the arcs
    h.Step(2);
    EXPECT_EQ(j->position(), Vector3(4, 0, 0));

    Transform* w = NewObject("walker");
    Path(w, {{1, 0, 0}, {1, 1, 0}}, 2).SetEase(Ease::Linear);  // even speed: 1 unit per second
    h.Step(2);
    EXPECT_EQ(w->position(), Vector3(0.5f, 0, 0));
    // 1.5 s in all, so 1.5 units along: the whole first leg and half of the second.
    h.Step(4);
    EXPECT_EQ(w->position(), Vector3(1, 0.5f, 0));
    h.Step(2);
    EXPECT_EQ(w->position(), Vector3(1, 1, 0));

    Transform* c = NewObject("curve");
    LocalPath(c, {{1, 1, 0}, {2, 0, 0}}, 1, PathType::CatmullRom);
    // The default OutQuad puts half time at 0.75 of the way. Straight legs would give y = 0.5
    // there, so a larger y shows the curve bulging out.
    h.Step(2);
    EXPECT_GT(c->localPosition().y, 0.5f);
    h.Step(2);
    EXPECT_EQ(c->localPosition(), Vector3(2, 0, 0));
}

TEST_F(TweenTest, SnappingRoundsValues) {
    Transform* tr = NewObject("snap");
    LocalMove(tr, {10, 0, 0}, 1, true).SetEase(Ease::Linear);
    h.Step();
    EXPECT_FLOAT_EQ(tr->localPosition().x, 2);  // 2.5 to even
}

}  // namespace
}  // namespace tween_test
