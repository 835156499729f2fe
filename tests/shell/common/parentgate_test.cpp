// The parental colour gate and the link label behind it.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/popup/kidslock.h"
#include "shell/common/parentgate.h"
#include "shell/common/rich_text_hyper_link.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using Morvo::Module::Popup::Kidslock;

class GateTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Taps are delivered through an event system, so the scene needs one along with the
        // camera. Nothing else is in it, and a popup on top comes from the code under test.
        engine::SceneManager::RegisterScene("GateTestScene", [](engine::Scene&) {
            engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
            auto* cam = engine::GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<engine::Camera>();
        });
        h.LoadScene("GateTestScene");
        auto* localize = Morvo::Module::Localize::LocalizeResourceManager::Instance();
        localize->LoadBundleProcess(nullptr, nullptr);
        localize->LoadTextDataFromBundle("pimsel_text");
    }
    // Looked up afresh on each call, because the gate can close or be replaced during a test. Null
    // when the top popup is of another kind or there is none.
    Kidslock* Gate() { return dynamic_cast<Kidslock*>(Top()); }
    void Touch(int colour) {
        h.RunFor(1.05);  // past the press guard
        ASSERT_TRUE(Tap(Gate()->Circle(colour)));
    }
    void Pass() {
        // The order is taken before the first touch, so the loop does not depend on a gate that
        // its own touches change and finally close.
        auto order = Gate()->correctList();
        for (int c : order) Touch(c);
    }
    std::vector<std::string> calls;
};

TEST_F(GateTest, PassedGateRunsCloseThenSuccessOnce) {
    Parentgate::Open([this] { calls.push_back("success"); }, [this] { calls.push_back("close"); }, -1);
    ASSERT_TRUE(Gate());
    EXPECT_NE(Gate()->titleText->text().find("For parents"), std::string::npos);
    Pass();
    h.RunFor(1);
    // The vector records order as well as number: close runs before success, and neither runs
    // twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "success"}));
    EXPECT_EQ(Top(), nullptr);
}

TEST_F(GateTest, ClosedOrFailedGateRunsOnlyClose) {
    Parentgate::Open([this] { calls.push_back("success"); }, [this] { calls.push_back("close"); }, -1);
    h.RunFor(1.05);
    ASSERT_TRUE(Tap(Gate()->exitButton.get()));
    h.RunFor(0.5);
    EXPECT_EQ(calls, std::vector<std::string>{"close"});

    calls.clear();
    Parentgate::Open([this] { calls.push_back("success"); }, nullptr, -1);
    for (int round = 0; round < 3 && Gate(); ++round) {
        // Read again in each round, so swapping the first two colours is wrong for the order now
        // in force. With an order of 4, 7, 2 the touches are 7, 4, 2.
        auto order = Gate()->correctList();
        // The first touch is already wrong.
        for (size_t i : {1u, 0u, 2u}) Touch(order[i]);
        h.RunFor(1);
    }
    EXPECT_EQ(Gate(), nullptr);  // three wrong answers close it
    // The close callback was null this time, so three failures must end without any call, success
    // included.
    EXPECT_TRUE(calls.empty());
}

class LinkTest : public GateTest {
protected:
    engine::ui::Text* label = nullptr;
    RichTextHyperLink* link = nullptr;
    void SetUp() override {
        GateTest::SetUp();
        auto* canvasGo = engine::GameObject::CreateUI("Canvas");
        canvasGo->AddComponent<engine::ui::Canvas>();
        auto* go = engine::GameObject::CreateUI("Terms", canvasGo->transform());
        engine::ui::RectTransform::Of(go->transform())->SetSizeDelta({600, 60});
        label = go->AddComponent<engine::ui::Text>();
        label->fontSize = 20;
        link = go->AddComponent<RichTextHyperLink>();
        link->SetMessage(R"(See the <link="https://terms.example/a">terms</link> here)");
        h.Step();
    }
    engine::Vector2 ScreenOf(const std::string& id) {
        // Boxes are measured from the middle of the label, at (640, 360) on screen: one centred at
        // (-50, 4) is tapped at (590, 364). An unknown id gives (0, 0), outside the label, so the
        // gate assertion after the tap fails.
        for (auto& b : label->LinkBoxes())
            if (b.id == id) return {640 + b.rect.center().x, 360 + b.rect.center().y};
        return {0, 0};
    }
};

TEST_F(LinkTest, LinkOpensOnlyAfterTheGateAndOnlyAtItsText) {
    // The label is 600 x 60 around (640, 360), so it spans x 340 to 940 and y 330 to 390. The
    // point (350, 380) is inside it but on plain text, which shows that the link's own box counts,
    // not the whole label.
    input.Tap({640 - 290, 360 + 20});  // "See"
    h.Step();
    EXPECT_EQ(Top(), nullptr);
    input.Tap(ScreenOf("https://terms.example/a"));
    ASSERT_TRUE(Gate());
    EXPECT_TRUE(bridge->webViews.empty());
    Pass();
    h.RunFor(0.5);
    EXPECT_EQ(bridge->webViews, std::vector<std::string>{"https://terms.example/a"});

    // A new message: its link is hit at the next tap.
    link->SetMessage(R"(<link="https://terms.example/b">other</link>)");
    input.Tap(ScreenOf("https://terms.example/b"));
    ASSERT_TRUE(Gate());
    Pass();
    h.RunFor(0.5);
    EXPECT_EQ(bridge->webViews.back(), "https://terms.example/b");
}

}  // namespace
}  // namespace shell_test
