// The cross-promotion demo scene against the local game server and its shipped replies.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/testing/input_driver.h"
#include "services/more_app/more_app_sample_scene.h"
#include "tests/services/devserver_fixture.h"

namespace {

using devserver::DevServer;

class MoreAppSampleSceneTest : public services_test::DevServerTest {
protected:
    void TearDown() override {
        engine::Application::isDebugBuild = false;
        DevServerTest::TearDown();
    }
};

TEST_F(MoreAppSampleSceneTest, PanelFillsFromInitAndTheMoreButtonOpensThePage) {
    MoreApp::RegisterMoreAppScenes();
    h.LoadScene("MoreAppSampleScene");
    auto* side = engine::FindObjectOfType<MoreApp::SideAds>(true);
    ASSERT_NE(side, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return side->gameObject()->activeSelf(); }, 5));
    // The shipped init answer lists two apps for four buttons.
    EXPECT_TRUE(side->apps[1]->gameObject()->activeSelf());
    EXPECT_FALSE(side->apps[2]->gameObject()->activeSelf());
    EXPECT_TRUE(side->youtube->gameObject()->activeSelf());

    engine::testing::InputDriver input(h);
    ASSERT_TRUE(input.TapUI("Canvas/SideAds/MoreApp"));
    auto* page = side->moreAppPage.get();
    ASSERT_TRUE(h.RunUntil([&] { return page->gameObject()->activeSelf(); }, 5));
    h.Step();
    EXPECT_EQ(page->loopBanner->bannerList.size(), 1u);
    EXPECT_EQ(page->appList->appList.size(), 2u);
    // The page's show log and the carousel's.
    EXPECT_TRUE(h.RunUntil([&] { return server->CountHits(DevServer::kShowPath) >= 2; }, 5));
    std::vector<std::string> shows;
    for (auto& hit : server->Hits()) {
        if (hit.path != DevServer::kShowPath) continue;
        std::map<std::string, std::string> f(hit.form.begin(), hit.form.end());
        shows.push_back(f["home"] + f["list"] + f["banner"] + f["popup"] + "/" + f["popup_package"]);
    }
    std::sort(shows.begin(), shows.end());  // the two requests may arrive in either order
    EXPECT_EQ(shows, (std::vector<std::string>{"0100/", "0110/"}));
}

}  // namespace
