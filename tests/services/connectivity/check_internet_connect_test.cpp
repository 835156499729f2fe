// The connectivity check: probes in order, the event on success, the quitting popup on failure.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/event_system.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/popup/popup_manager.h"
#include "modules/popup/types/exception.h"
#include "services/connectivity/check_internet_connect.h"
#include "tests/services/devserver_fixture.h"

namespace {

// Checks the same component through the real popup stack. A test stores the probe list, creates
// the component and steps the harness; success shows in the listener's count and time, failure in
// a popup on the manager's stack. The failure test then finds the confirm button's path in the
// hierarchy and taps it through simulated input, so the way from failed probes to quitting is
// covered end to end.
class CheckInternetConnectTest : public services_test::DevServerTest {
protected:
    void Probes(std::vector<std::string> paths) {
        nlohmann::json list = nlohmann::json::array();
        for (auto& p : paths) list.push_back(p.rfind("http", 0) == 0 ? p : server->baseUrl() + p);
        engine::Settings::Set("connectivity.probe_urls", list);
    }
    CheckInternetConnect* Make() {
        auto* c = engine::GameObject::Create("Splash")->AddComponent<CheckInternetConnect>();
        c->onInternetConnectChecked.AddListener([this] {
            ++raised;
            raisedAt = engine::Time::time;
        });
        return c;
    }
    int raised = 0;
    float raisedAt = -1;
    // Built from the harness of the base class, which is constructed before this member.
    engine::testing::InputDriver input{h};
};

TEST_F(CheckInternetConnectTest, FirstProbeTimesOutAndTheSecondAnswers) {
    Probes({"/probe/timeout", "/probe/ok"});
    Make();
    ASSERT_TRUE(h.RunUntil([&] { return raised > 0; }, 8));
    EXPECT_GE(raisedAt, 4.9f);
    EXPECT_LE(raisedAt, 5.6f);
    EXPECT_TRUE(h.HasLog("인터넷 연결 확인", engine::LogType::Log));
    h.RunFor(1);
    EXPECT_EQ(raised, 1);
}

TEST_F(CheckInternetConnectTest, AFirstAnswerAsksNoFurther) {
    Probes({"/probe/ok", "/probe/down"});
    Make();
    ASSERT_TRUE(h.RunUntil([&] { return raised > 0; }, 8));
    EXPECT_EQ(server->CountHits("/probe/down"), 0);
    EXPECT_EQ(server->LastHit("/probe/ok")->method, "HEAD");
}

TEST_F(CheckInternetConnectTest, BothFailingShowsThePopupWhoseButtonQuits) {
    // The tap at the end is delivered as UI input, so the scene needs an event system.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    Probes({"http://127.0.0.1:1/", "/probe/down"});
    Make();
    auto* popups = Morvo::Module::Popup::PopupManager::Instance();
    ASSERT_TRUE(h.RunUntil([&] { return popups->ActiveCount() > 0; }, 12));
    // The limit leaves room for two waits of about five seconds in a row plus a little slack.
    EXPECT_LE(engine::Time::time, 10.5f);
    EXPECT_EQ(raised, 0);
    // The cast gives null when the popup on top is of another type, and the assertion below stops
    // the test before it is used.
    auto* popup = dynamic_cast<Morvo::Module::Popup::Scripts::Types::Exception*>(popups->Stack().back());
    ASSERT_NE(popup, nullptr);
    auto* localize = Morvo::Module::Localize::LocalizeResourceManager::Instance();
    EXPECT_EQ(popup->titleText->text(), localize->GetDefaultStringByKey("internet_error"));
    EXPECT_EQ(popup->confirmText->text(), localize->GetDefaultStringByKey("confirm"));
    // Two empty strings would also pass the comparison of the titles, so the text must exist as
    // well.
    EXPECT_FALSE(popup->titleText->text().empty());
    ASSERT_TRUE(popup->exitButton);
    EXPECT_FALSE(popup->exitButton->gameObject()->activeSelf());
    EXPECT_FALSE(engine::Application::quitRequested());
    h.Step();
    // The path grows from the button upwards: a button C under B under A goes from "C" to "B/C" to
    // "A/B/C". The loop ends at the root, which has no parent.
    std::string path = popup->confirmButton->gameObject()->name;
    for (auto* g = popup->confirmButton->gameObject()->parentObject(); g; g = g->parentObject())
        path = g->name + "/" + path;
    ASSERT_TRUE(input.TapUI(path));
    h.RunFor(0.5);
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
