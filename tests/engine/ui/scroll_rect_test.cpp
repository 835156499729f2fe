#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::test {
namespace {

// Hands its drags on to a scroll view, as a strip's items do for the strip.
class DragForwarder : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<ScrollRect> target;
    void OnBeginDrag(PointerEventData& e) override { target->OnBeginDrag(e); }
    void OnDrag(PointerEventData& e) override { target->OnDrag(e); }
    void OnEndDrag(PointerEventData& e) override { target->OnEndDrag(e); }
};

// A 400 x 400 viewport at the screen's centre over a 400 x 1600 column hung from its top.
class ScrollRectTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto* view = MakeImage("view", root(), {0, 0}, {400, 400});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = RT(GameObject::CreateUI("content", view->transform()));
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1600});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->onValueChanged.AddListener([this](Vector2) { ++changes; });
        h.Step();
    }
    float y() const { return content->anchoredPosition().y; }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int changes = 0;
};

TEST_F(ScrollRectTest, FlungContentGlidesAndSettlesWithInertia) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    in.Drag({640, 300}, {640, 450}, 5, 0, false);
    // Follows the finger from where the drag began (the first 30 px step passed the threshold).
    EXPECT_NEAR(y(), 120, 1e-3);
    in.Release(0);
    float released = y();
    float v0 = scroll->velocity().y;
    ASSERT_GT(v0, 500);
    h.Step();
    EXPECT_GT(y(), released);
    EXPECT_LT(scroll->velocity().y, v0);

    ASSERT_TRUE(h.RunUntil([&] { return scroll->velocity() == Vector2::zero(); }, 5.0));
    float settled = y();
    // Continuous decay at rate r keeps v0 / ln(1/r) of travel.
    EXPECT_NEAR(settled - released, v0 / std::log(1 / 0.135f), 0.03f * v0 / std::log(1 / 0.135f));
    EXPECT_GT(changes, 10);
    h.Step(10);
    EXPECT_FLOAT_EQ(y(), settled);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, ElasticEdgeResistsAndPullsBack) {
    in.Drag({640, 400}, {640, 200}, 5, 0, false);  // past the top: content would go to -200
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -200);  // the rubber band gives less than the finger
    in.Release(0);
    ASSERT_TRUE(h.RunUntil([&] { return std::fabs(y()) < 0.05f; }, 1.0));
    h.RunFor(1.0);
    EXPECT_NEAR(y(), 0, 0.005);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    in.Drag({640, 400}, {640, 200}, 5, 0);
    h.Step();
    EXPECT_NEAR(y(), 0, 1e-3);
}

TEST_F(ScrollRectTest, NormalizedPositionAndForwardedDrags) {
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 1200, 1e-2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 600, 1e-2);

    // A drag that starts on another object reaches the scroll view through its forwarder.
    auto* handle = MakeImage("handle", root(), {400, 0}, {100, 100});
    auto* fwd = handle->gameObject()->AddComponent<DragForwarder>();
    fwd->target = Ref<ScrollRect>(scroll);
    scroll->inertia = false;
    in.Drag({1040, 360}, {1040, 460}, 4);
    h.Step();
    EXPECT_NEAR(y(), 600 + 75, 1e-2);  // the first 25 px step starts the drag
}

}  // namespace
}  // namespace engine::ui::test
