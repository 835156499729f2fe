// The widget gallery scene, driven through its buttons.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/widgets/bezier_curve.h"
#include "game/widgets/effect_manager.h"
#include "game/widgets/game_popup_manager.h"
#include "game/widgets/gauge_manager.h"
#include "game/widgets/widget_scenes.h"

namespace {

using engine::GameObject;
using namespace Zaridar;

// Loads the registered gallery scene instead of building widgets by hand, so the scene's own
// wiring is under test.
class WidgetGalleryTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        RegisterWidgetScenes();
        h.LoadScene(kWidgetGalleryScene);
    }
    engine::testing::InputDriver input{h};
};

TEST_F(WidgetGalleryTest, EveryButtonDrivesItsWidgetWithoutErrors) {
    ASSERT_NE(EffectManager::Instance(), nullptr);
    ASSERT_TRUE(input.TapUI("Canvas/Effect"));
    // The manager's first child holds the effect objects. The first of them is active while it
    // plays and inactive again within 1.1 s.
    auto* stars = EffectManager::Instance()->transform()->GetChild(0);
    EXPECT_TRUE(stars->GetChild(0)->gameObject()->activeSelf());
    h.RunFor(1.1);
    EXPECT_FALSE(stars->GetChild(0)->gameObject()->activeSelf());

    ASSERT_TRUE(input.TapUI("Canvas/Gauge"));
    auto* gauges = engine::FindObjectOfType<GaugeManager>();
    ASSERT_NE(gauges->selectGauge.get(), nullptr);
    h.RunFor(0.6);
    // The first tap brought the gauge in, and this one raises its goal. Thirty frames leave about
    // 0.1% of the gap to 0.25.
    ASSERT_TRUE(input.TapUI("Canvas/Gauge"));
    h.RunFor(0.5);
    EXPECT_NEAR(gauges->selectGauge->nowValue, 0.25f, 0.01f);

    ASSERT_TRUE(input.TapUI("Canvas/Popup"));
    h.RunFor(0.6);
    auto* popups = engine::FindObjectOfType<GamePopupManager>();
    EXPECT_TRUE(popups->GetPopup(0)->activeSelf());
    // The same button closes the panel it opened.
    ASSERT_TRUE(input.TapUI("Canvas/Popup"));
    h.RunFor(0.6);
    EXPECT_FALSE(popups->GetPopup(0)->activeSelf());

    ASSERT_TRUE(input.TapUI("Canvas/CountDown"));
    h.RunFor(4.2);
    EXPECT_TRUE(h.HasLog("WidgetGallery: countdown done", engine::LogType::Log));

    // Nothing is asserted about these two taps directly; the error sweep at the end covers them.
    ASSERT_TRUE(input.TapUI("Canvas/Steam"));
    ASSERT_TRUE(input.TapUI("Canvas/Steam"));
    h.Step();

    // The walker moves without a button, so its position is saved and compared half a second
    // later.
    auto* walker = GameObject::Find("Walker");
    ASSERT_NE(walker, nullptr);
    const auto before = walker->transform()->position();
    h.RunFor(0.5);
    EXPECT_GT((walker->transform()->position() - before).magnitude(), 0.1f);
    // Reports each logged error as its own failure, with its text, instead of a bare count.
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

}  // namespace
