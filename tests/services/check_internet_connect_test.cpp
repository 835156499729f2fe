// The connectivity check: probes in order, the event on success, the quitting popup on failure.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "services/connectivity/check_internet_connect.h"
#include "tests/services/devserver_fixture.h"

namespace {

// Drives the connectivity component from outside and watches when it reports. A test stores its
// probe addresses in the settings, creates the component on a fresh object, then runs frames until
// the listener has counted an event or the popup hook has been called. The hook receives the
// popup's data, so the failure path is tested without any popup being drawn.
class CheckInternetConnectTest : public services_test::DevServerTest {
protected:
    void TearDown() override {
        // The failure test installs a lambda that holds references to its own local variables. The
        // hook is static, so it has to be emptied before those references could be used again.
        CheckInternetConnect::showErrorPopup = nullptr;
        services_test::DevServerTest::TearDown();
    }
    void Probes(std::vector<std::string> paths) {
        nlohmann::json list = nlohmann::json::array();
        // An address starting with "http" stays as it is; a bare path such as "/probe/ok" gets the
        // server's base URL, because the port is known only at run time.
        for (auto& p : paths) list.push_back(p.rfind("http", 0) == 0 ? p : server->baseUrl() + p);
        engine::Settings::Set("connectivity.probe_urls", list);
    }
    CheckInternetConnect* Make() {
        auto* c = engine::GameObject::Create("Splash")->AddComponent<CheckInternetConnect>();
        c->onInternetConnectChecked.AddListener([this] { ++raised; raisedAt = engine::Time::time; });
        return c;
    }
    int raised = 0;
    float raisedAt = -1;
};

TEST_F(CheckInternetConnectTest, FirstProbeTimesOutAndTheSecondAnswers) {
    Probes({"/probe/timeout", "/probe/ok"});
    Make();
    ASSERT_TRUE(h.RunUntil([&] { return raised > 0; }, 8));
    EXPECT_GE(raisedAt, 4.9f);
    EXPECT_LE(raisedAt, 5.6f);
    EXPECT_TRUE(h.HasLog("인터넷 연결 확인", engine::LogType::Log));
    // The extra second gives a late or repeated event time to show up; the count must still be 1.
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
    Probes({"http://127.0.0.1:1/", "/probe/down"});
    std::optional<CheckInternetConnect::ErrorPopup> shown;
    float shownAt = -1;
    CheckInternetConnect::showErrorPopup = [&](const CheckInternetConnect::ErrorPopup& p) {
        shown = p;
        shownAt = engine::Time::time;
    };
    Make();
    ASSERT_TRUE(h.RunUntil([&] { return shown.has_value(); }, 12));
    EXPECT_LE(shownAt, 10.5f);
    EXPECT_EQ(shown->titleKey, "internet_error");
    EXPECT_EQ(shown->buttonKey, "confirm");
    EXPECT_EQ(raised, 0);
    // Checked before the button is pressed as well as after, so the quit is tied to the button.
    EXPECT_FALSE(engine::Application::quitRequested());
    ASSERT_TRUE(shown->onButton);
    shown->onButton();
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
