// The curve line through three movable points.
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "game/widgets/curve_line.h"
#include "tests/game/widgets/widgets_fixture.h"

namespace widgets_test {
namespace {

using Zaridar::CurveLine;

class CurveLineTest : public WidgetsTest {
protected:
    // Puts the points in separate root objects, so their positions are world positions. Passing
    // fewer points or no renderer produces the incomplete setups.
    CurveLine* Build(const std::vector<Vector3>& at, bool withRenderer = true) {
        auto* go = GameObject::Create("Curve");
        // Starts disabled so that a test can see the component switch it on.
        if (withRenderer) go->AddComponent<engine::LineRenderer>()->SetEnabled(false);
        auto* c = go->AddComponent<CurveLine>();
        for (size_t i = 0; i < at.size(); ++i) {
            auto* p = GameObject::Create("P" + std::to_string(i));
            p->transform()->SetPosition(at[i]);
            c->points.emplace_back(p);
        }
        return c;
    }
};

TEST_F(CurveLineTest, AStraightControlDrawsEvenlySpacedPointsAndTheLineFollowsItsPoints) {
    // The control point is the midpoint of the ends, which reduces the quadratic to 2.9 * t. With
    // 30 positions t is i / 29, so neighbours are 0.1 apart on each axis. The first point's z of 5
    // must not reach the line, which is expected at z 0.
    CurveLine* c = Build({{0, 0, 5}, {1.45f, 1.45f, 0}, {2.9f, 2.9f, 0}});
    h.Step();
    auto* line = c->gameObject()->GetComponent<engine::LineRenderer>();
    EXPECT_TRUE(line->enabled());
    ASSERT_EQ(line->positionCount(), 30);
    for (int i = 0; i < 30; ++i) {
        const float d = 0.1f * static_cast<float>(i);
        ExpectNear(line->GetPosition(i), {d, d, 0});
    }
    c->points[1]->transform()->SetPosition({1.45f, 3, 0});
    h.Step();
    EXPECT_NEAR(line->GetPosition(0).y, 0, 1e-5f);
    // Position 15 has t of about 0.517. The start point adds nothing to y, the control adds about
    // 1.498 and the end about 0.776, giving about 2.274.
    const float t = 15.0f / 29.0f;
    EXPECT_NEAR(line->GetPosition(15).y, 2 * (1 - t) * t * 3 + t * t * 2.9f, 1e-4f);
    ExpectNear(line->GetPosition(29), {2.9f, 2.9f, 0});
}

TEST_F(CurveLineTest, MissingPartsAreReportedAndDrawNothing) {
    CurveLine* noRenderer = Build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false);
    CurveLine* twoPoints = Build({{0, 0, 0}, {1, 0, 0}});
    CurveLine* onePiece = Build({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    // Unlike the other two setups, this one still draws: the line gets two positions and ends on
    // the last point.
    onePiece->pathCount = 1;
    h.Step(2);
    EXPECT_FALSE(noRenderer->renderer);
    EXPECT_EQ(twoPoints->gameObject()->GetComponent<engine::LineRenderer>()->positionCount(), 0);
    auto* line = onePiece->gameObject()->GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    ExpectNear(line->GetPosition(1), {2, 0, 0});
    // One error for each of the three setups after two frames, so a fault is not reported again
    // every frame.
    EXPECT_EQ(h.Logs(engine::LogType::Error).size(), 3u);
}

}  // namespace
}  // namespace widgets_test
