// Gauges: sliding in and out, the per-frame easing of the fill, the icon pulse, the end of
// the fill, and the manager's forwarding to the selected gauge.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/tween/tweening.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/widgets/gauge_manager.h"
#include "tests/game/widgets/widgets_fixture.h"

namespace widgets_test {
namespace {

using engine::Ref;
using engine::ui::Image;
using engine::ui::RectTransform;
using Zaridar::Gauge;
using Zaridar::GaugeManager;

// Two gauges share one manager, and the tests work on index 1, so code that fell back to the first
// gauge would be noticed.
class GaugeTest : public WidgetsTest {
protected:
    GaugeManager* m = nullptr;
    Gauge* g = nullptr;
    Image* bar = nullptr;
    Image* icon = nullptr;
    // The place out of play: a gauge slides from here to the local origin when it comes in, and
    // back when it goes out.
    const Vector3 rest{0, 300, 0};

    void SetUp() override {
        WidgetsTest::SetUp();
        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        auto* holder = GameObject::CreateUI("Gauges", canvas->transform());
        m = holder->AddComponent<GaugeManager>();
        m->icons = {engine::Sprite::CreatePlaceholder("a", {1, 1}, engine::Color::red()),
                    engine::Sprite::CreatePlaceholder("b", {1, 1}, engine::Color::blue())};
        for (int i = 0; i < 2; ++i) {
            auto* go = GameObject::CreateUI("Gauge" + std::to_string(i), holder->transform());
            go->transform()->SetLocalPosition(rest);
            auto* b = GameObject::CreateUI("Bar", go->transform());
            // The size matters to the fill-end test: 400 by 40 here measures 4 by 0.4 in world
            // units.
            RectTransform::Of(b->transform())->SetSizeDelta({400, 40});
            auto* bi = b->AddComponent<Image>();
            bi->type = Image::Type::Filled;
            bi->fillMethod = Image::FillMethod::Horizontal;
            auto* ic = GameObject::CreateUI("Icon", go->transform())->AddComponent<Image>();
            auto* gauge = go->AddComponent<Gauge>();
            gauge->gaugeImage = Ref<Image>(bi);
            gauge->iconImage = Ref<Image>(ic);
            m->gauges.emplace_back(gauge);
        }
        g = m->gauges[1].get();
        bar = g->gaugeImage.get();
        icon = g->iconImage.get();
    }
};

TEST_F(GaugeTest, AStageStartsItsGaugeEmptyAndTheFillClosesAFifthOfTheGapEachFrame) {
    // Two integers choose the gauge and its icon and start the slide; the single float further
    // down sets the goal of the selected gauge.
    m->SetGauge(1, 1);
    EXPECT_EQ(m->selectGauge.get(), g);
    EXPECT_EQ(icon->sprite(), m->icons[1]);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    m->SetGauge(0.5f);
    EXPECT_EQ(g->goalValue, 0.5f);
    // After n frames the gap left is 0.8^n of the first one. Ten frames give 0.5 * (1 - 0.107) =
    // 0.446, and the eleventh gives 0.457, so 0.45 is crossed exactly there.
    h.Step(10);
    EXPECT_LT(g->nowValue, 0.45f);
    h.Step();
    EXPECT_GE(g->nowValue, 0.45f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), g->nowValue);
    h.RunFor(0.5);
    ExpectNear(g->transform()->localPosition(), {0, 0, 0}, 1e-3f);
    EXPECT_EQ(Sounds("gauge_in"), 1);
    // The other gauge stayed where it rests.
    ExpectNear(m->gauges[0]->transform()->localPosition(), rest);
}

TEST_F(GaugeTest, SetGaugeNowFillsAtOnceAndAGoalOutsideTheRangeIsKeptButShownClamped) {
    // Selecting makes the gauge current without sliding it in or playing its sound.
    m->SelectGauge(1);
    m->SetGaugeNow(1);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    // The goal was set along with the shown value, so the easing finds no gap to close and the
    // fill stays full.
    h.Step();
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    m->SetGaugeNow(1.5f);
    EXPECT_EQ(g->goalValue, 1.5f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(GaugeTest, OutAndInAgainEmptiesTheFillAndEasesBackToTheOldGoal) {
    bool out = false, in = false;
    // These calls go straight to the gauge, which needs no selection in the manager.
    g->SetGaugeNow(0.7f);
    g->OutGauge([&] { out = true; });
    h.RunFor(0.45);
    EXPECT_FALSE(out);
    h.RunFor(0.1);
    EXPECT_TRUE(out);
    ExpectNear(g->transform()->localPosition(), rest, 1e-3f);
    EXPECT_EQ(Sounds("gauge_out"), 1);

    // Coming in empties the fill at once but keeps the goal of 0.7. In 36 frames the gap shrinks
    // to 0.7 * 0.8^36, about 0.0002, which is inside the tolerance below.
    g->InGauge([&] { in = true; });
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    h.RunFor(0.6);
    EXPECT_TRUE(in);
    EXPECT_NEAR(g->nowValue, 0.7f, 0.001f);

    // Starting it through the manager clears the old goal first.
    m->OutGauge();
    h.RunFor(0.6);
    m->SetGauge(1, 0);
    h.RunFor(0.6);
    EXPECT_EQ(g->goalValue, 0.0f);
    // The tight tolerance matters: a fill merely easing down from 0.7 would still be about 0.0002
    // above zero after 0.6 s.
    EXPECT_NEAR(g->nowValue, 0.0f, 1e-6f);
}

// A pulse grows the icon to about 1.2 at 0.2 s and has it back at 1 by 0.45 s.
TEST_F(GaugeTest, ASecondIconPulseRestartsFromScaleOneAndReplacesTheFirst) {
    m->SelectGauge(1);
    m->GaugeIconAni();
    h.RunFor(0.1);
    EXPECT_GT(icon->transform()->localScale().x, 1.05f);
    m->GaugeIconAni();
    // Checked before a frame runs: the restart resets the scale itself, so quick repeats cannot
    // build on an icon that is already enlarged.
    EXPECT_EQ(icon->transform()->localScale().x, 1.0f);
    h.Step();
    // KillTarget returns how many tweens it stopped. One means that the second pulse replaced the
    // first; two would mean both were driving the scale. It also clears the icon for the full
    // pulse that follows.
    EXPECT_EQ(engine::tween::Tweening::KillTarget(icon->transform()), 1);
    m->GaugeIconAni();
    h.RunFor(0.2);
    EXPECT_NEAR(icon->transform()->localScale().x, 1.2f, 0.02f);
    h.RunFor(0.25);
    EXPECT_NEAR(icon->transform()->localScale().x, 1.0f, 1e-4f);
}

// The position must follow the fill method and amount in force at the call, since no frame runs
// between setting them and asking.
TEST_F(GaugeTest, TheEndOfTheFillRunsFromOneEdgeOfTheBarToTheOther) {
    struct Case {
        Image::FillMethod method;
        float now;
        Vector3 offset;  // from the bar's centre, world units
    };
    // The offset is (now - 0.5) times the bar's length along the fill: horizontal at 0 gives -0.5
    // * 4 = -2, vertical at 1 gives 0.5 * 0.4 = 0.2. The radial method yields the centre.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, {-2, 0, 0}},   {Image::FillMethod::Horizontal, 1, {2, 0, 0}},
        {Image::FillMethod::Horizontal, 0.5f, {0, 0, 0}}, {Image::FillMethod::Vertical, 0, {0, -0.2f, 0}},
        {Image::FillMethod::Vertical, 1, {0, 0.2f, 0}},   {Image::FillMethod::Radial360, 1, {0, 0, 0}},
    };
    m->SelectGauge(1);
    const Vector3 centre = bar->transform()->position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        bar->fillMethod = c.method;
        m->SetGaugeNow(c.now);
        ExpectNear(m->GetGaugePosition(), centre + c.offset);
    }
    // Moved off centre so that the bar's own position cannot pass for the icon's.
    icon->transform()->SetLocalPosition({-220, 0, 0});
    ExpectNear(m->GetGaugeIconPosition(), icon->transform()->position());
}

// Each of the three calls made without a selection logs one error and returns.
TEST_F(GaugeTest, WithoutASelectedGaugeOrWithABadIndexNothingMoves) {
    m->SetGauge(0.5f);
    m->InGauge();
    m->GaugeIconAni();
    EXPECT_EQ(h.Logs(engine::LogType::Error).size(), 3u);
    EXPECT_TRUE(h.HasLogContaining("GaugeManager.SetGauge: no gauge selected"));

    m->SelectGauge(1);
    // Drops the three earlier errors, so the count of two below belongs to the bad gauge index and
    // the bad sprite index.
    h.ClearLog();
    m->SetGauge(5, 0);  // names no gauge: the selected one is not started either
    m->SetGaugeSprite(9);
    EXPECT_EQ(h.Logs(engine::LogType::Error).size(), 2u);
    EXPECT_EQ(m->selectGauge.get(), g);
    // A full slide would be over by now, so a gauge still at rest was not started.
    h.RunFor(0.6);
    ExpectNear(g->transform()->localPosition(), rest);
    EXPECT_EQ(Sounds("gauge_in"), 0);
}

}  // namespace
}  // namespace widgets_test
