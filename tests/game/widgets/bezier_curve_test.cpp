// Bezier paths: walking by fraction of length, segment kinds, handles, the lazy length and
// its invalidation, point bookkeeping and the any-degree curve.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/widgets/bezier_curve.h"
#include "game/widgets/bezier_point.h"
#include "tests/game/widgets/widgets_fixture.h"

namespace widgets_test {
namespace {

using Zaridar::BezierCurve;
using Zaridar::BezierPoint;
using Style = Zaridar::BezierPoint::HandleStyle;

class BezierCurveTest : public WidgetsTest {
protected:
    BezierCurve* Path(const std::vector<Vector3>& anchors) {
        auto* c = GameObject::Create("Path")->AddComponent<BezierCurve>();
        for (const Vector3& a : anchors) c->AddPointAt(a);
        return c;
    }
};

TEST_F(BezierCurveTest, WalksByFractionOfLength) {
    // Two straight pieces of lengths 1 and 3.
    BezierCurve* c = Path({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}});
    EXPECT_NEAR(c->length(), 4.0f, 1e-4f);
    struct Case {
        float t;
        Vector3 expected;
    };
    for (const Case& k : {Case{-1, {0, 0, 0}}, Case{0, {0, 0, 0}}, Case{0.125f, {0.5f, 0, 0}}, Case{0.5f, {1, 1, 0}},
                          Case{0.999f, {1, 3, 0}}, Case{2, {1, 3, 0}}}) {
        SCOPED_TRACE(k.t);
        ExpectNear(c->GetPointAt(k.t), k.expected, 1e-3f);
    }
    // The last point exactly, not a point close to it.
    EXPECT_EQ(c->GetPointAt(0.999f).y, 3.0f);

    BezierCurve* even = Path({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    ExpectNear(even->GetPointAt(0.5f), {2, 0, 0}, 1e-3f);
}

TEST_F(BezierCurveTest, AClosedPathWalksBackToItsFirstPointButTwoPointsIgnoreIt) {
    BezierCurve* c = Path({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    c->SetClose(true);
    EXPECT_TRUE(c->dirty());
    const float len = c->length();
    EXPECT_NEAR(len, 4.0f + 2.0f * std::sqrt(2.0f), 1e-3f);
    // Three quarters of the way along the closing diagonal from (2, 2) to (0, 0).
    const float t = (4.0f + 0.75f * 2.0f * std::sqrt(2.0f)) / len;
    ExpectNear(c->GetPointAt(t), {0.5f, 0.5f, 0}, 1e-3f);
    c->SetClose(true);
    EXPECT_FALSE(c->dirty());  // the same value changes nothing

    BezierCurve* two = Path({{0, 0, 0}, {4, 0, 0}});
    for (bool close : {false, true}) {
        two->SetClose(close);
        ExpectNear(two->GetPointAt(0.75f), {3, 0, 0});
        ExpectNear(two->GetPointAt(1.5f), {6, 0, 0});  // a straight segment is not clamped
    }
}

TEST_F(BezierCurveTest, SegmentsAreCubicQuadraticOrStraightByTheirHandles) {
    BezierCurve* c = Path({{0, 0, 0}, {2, 0, 0}});
    BezierPoint* a = (*c)[0];
    BezierPoint* b = (*c)[1];
    ExpectNear(BezierCurve::GetPoint(a, b, 0.5f), {1, 0, 0});
    a->handleStyle = Style::Broken;
    b->handleStyle = Style::Broken;
    a->SetHandle2({1, 1, 0});
    ExpectNear(BezierCurve::GetPoint(a, b, 0.5f), {1, 0.5f, 0});
    a->SetHandle2({0, 0, 0});
    b->SetHandle1({-1, 1, 0});
    ExpectNear(BezierCurve::GetPoint(a, b, 0.5f), {1, 0.5f, 0});
    a->SetHandle2({1, 1, 0});
    ExpectNear(BezierCurve::GetPoint(a, b, 0.5f), {1, 0.75f, 0});
    // Handles live in the point object's space.
    a->transform()->SetLocalScale({2, 2, 2});
    ExpectNear(a->globalHandle2(), {2, 2, 0});
    a->SetGlobalHandle2({1, 1, 0});
    ExpectNear(a->handle2(), {0.5f, 0.5f, 0});
}

TEST_F(BezierCurveTest, SettingAHandleFollowsTheStyleAndMarksThePath) {
    BezierCurve* c = Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    BezierPoint* p = (*c)[1];
    c->length();
    EXPECT_EQ(p->handleStyle, Style::Connected);
    p->SetHandle1({1, 0, 0});
    ExpectNear(p->handle2(), {-1, 0, 0});
    EXPECT_TRUE(c->dirty());
    c->length();
    p->SetHandle1({1, 0, 0});
    EXPECT_FALSE(c->dirty());

    BezierPoint* q = (*c)[2];
    q->handleStyle = Style::None;
    q->SetHandle2({0, 0.5f, 0});
    EXPECT_EQ(q->handleStyle, Style::Broken);
    ExpectNear(q->handle1(), {0, 0, 0});
}

TEST_F(BezierCurveTest, MovingAPointInTheSceneMarksThePathAndTheLengthFollows) {
    BezierCurve* c = Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // Settle: one point a frame records where it stands (the others wait while it is dirty).
    for (int i = 0; i < 3; ++i) {
        h.Step();
        EXPECT_NEAR(c->length(), 2.0f, 1e-4f);
    }
    h.Step();
    EXPECT_FALSE(c->dirty());
    (*c)[2]->transform()->SetPosition({2, 3, 0});
    h.Step();
    EXPECT_TRUE(c->dirty());
    EXPECT_NEAR(c->length(), 1.0f + std::sqrt(10.0f), 1e-3f);
    h.Step();
    EXPECT_FALSE(c->dirty());
}

TEST_F(BezierCurveTest, PointsJoinLeaveAndAreNamedInOrder) {
    BezierCurve* c = Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    BezierPoint* p = c->AddPointAt({5, 1, 0});
    EXPECT_EQ(p->gameObject()->name, "Point 3");
    EXPECT_EQ(p->transform()->parent(), c->transform());
    ExpectNear(p->position(), {5, 1, 0});
    EXPECT_EQ(c->GetPointIndex(p), 3);

    BezierCurve* other = Path({});
    p->SetCurve(other);
    EXPECT_EQ(c->pointCount(), 3);
    EXPECT_EQ(other->GetPointIndex(p), 0);
    EXPECT_EQ(c->GetPointIndex(p), -1);
    p->SetCurve(nullptr);  // refused: a point needs a path
    EXPECT_EQ(p->curve(), other);

    BezierPoint* mid = (*c)[1];
    auto before = c->GetAnchorPoints();
    c->RemovePoint(mid);
    EXPECT_EQ(before.size(), 3u);  // a copy
    EXPECT_EQ(c->pointCount(), 2);
    EXPECT_EQ((*c)[1], before[2]);

    // A point whose object goes leaves its path rather than leaving a hole in it.
    GameObject::DestroyImmediate(before[2]->gameObject());
    EXPECT_EQ(c->pointCount(), 1);
    ExpectNear(c->GetPointAt(0.5f), {0, 0, 0});
}

TEST_F(BezierCurveTest, TheAnyDegreeCurveAndItsCoefficients) {
    const std::vector<Vector3> quad{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    ExpectNear(BezierCurve::GetPoint(0.5f, quad), BezierCurve::GetQuadraticCurvePoint(quad[0], quad[1], quad[2], 0.5f));
    ExpectNear(BezierCurve::GetPoint(3.0f, quad), quad[2]);  // clamped
    // Weights sum to one at every degree, also past the point where factorials wrap.
    const std::vector<Vector3> many(20, Vector3{1, 2, 0});
    ExpectNear(BezierCurve::GetPoint(0.3f, many), {1, 2, 0}, 1e-3f);

    struct Case {
        int i, n, expected;
    };
    for (const Case& k : {Case{0, 0, 1}, Case{2, 4, 6}, Case{6, 12, 924}, Case{7, 14, 3432}, Case{5, 3, 0}}) {
        SCOPED_TRACE(k.n);
        EXPECT_EQ(BezierCurve::BinomialCoefficient(k.i, k.n), k.expected);
    }
    EXPECT_EQ(BezierCurve::Factoral(0), 1);
    EXPECT_EQ(BezierCurve::Factoral(5), 120);
    EXPECT_EQ(BezierCurve::Factoral(12), 479001600);
    EXPECT_EQ(BezierCurve::Factoral(13), 1932053504);  // 13! wrapped to 32 bits

    ExpectNear(BezierCurve::GetCubicCurvePoint({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f), {0.5f, 0.75f, 0});
    ExpectNear(BezierCurve::GetLinearPoint({0, 0, 0}, {1, 0, 0}, -1), {-1, 0, 0});
    BezierCurve* line = Path({{0, 0, 0}, {3, 0, 0}});
    auto guide = BezierCurve::DrawCurve((*line)[0], (*line)[1], 3);
    ASSERT_EQ(guide.size(), 4u);
    ExpectNear(guide[1], {1, 0, 0});
    ExpectNear(guide[3], {3, 0, 0});
}

TEST_F(BezierCurveTest, ApproximateLengthSumsItsStraightPieces) {
    BezierCurve* c = Path({{0, 0, 0}, {2, 0, 0}});
    (*c)[0]->handleStyle = Style::Broken;
    (*c)[0]->SetHandle2({1, 2, 0});
    // One piece is the chord; finer pieces approach the arc from below.
    EXPECT_NEAR(BezierCurve::ApproximateLength((*c)[0], (*c)[1], 0), 2.0f, 1e-5f);
    const float coarse = BezierCurve::ApproximateLength((*c)[0], (*c)[1], 4);
    const float fine = BezierCurve::ApproximateLength((*c)[0], (*c)[1], 200);
    EXPECT_GT(coarse, 2.0f);
    EXPECT_GT(fine, coarse);
    EXPECT_LT(fine, 2.0f * std::sqrt(5.0f));  // shorter than the control polygon
}

}  // namespace
}  // namespace widgets_test

namespace widgets_test {
namespace {

// Walking reuses the segment lengths it measured, but never past a change: a point moved
// straight through its transform (before any frame runs) or a handle set shows at once.
TEST_F(BezierCurveTest, WalkSeesMovesAndHandlesBetweenCalls) {
    BezierCurve* c = Path({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}});
    ExpectNear(c->GetPointAt(0.5f), {1, 1, 0}, 1e-3f);
    ExpectNear(c->GetPointAt(0.5f), {1, 1, 0}, 1e-3f);
    // The total length is still the one read before the move (4); the first segment is now 3.
    (*c)[1]->transform()->SetPosition({3, 0, 0});
    ExpectNear(c->GetPointAt(0.5f), {2, 0, 0}, 1e-3f);

    (*c)[0]->SetHandle2({0.5f, 1, 0});
    BezierCurve* twin = Path({{0, 0, 0}, {3, 0, 0}, {1, 3, 0}});
    (*twin)[0]->SetHandle2({0.5f, 1, 0});
    for (float t : {0.2f, 0.5f, 0.8f}) ExpectNear(c->GetPointAt(t), twin->GetPointAt(t), 1e-4f);
    c->SetClose(true);
    twin->SetClose(true);
    for (float t : {0.2f, 0.5f, 0.9f}) ExpectNear(c->GetPointAt(t), twin->GetPointAt(t), 1e-4f);
}

}  // namespace
}  // namespace widgets_test
