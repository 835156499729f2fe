// The cross-promotion views in their demo layout against the local game server, on the
// placeholder bridge (which logs every operation).
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/storage/settings.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "services/analytics/analytics_manager.h"
#include "services/more_app/follow_rect_transform_size.h"
#include "services/more_app/more_app_sample_scene.h"
#include "services/server/server_manager.h"
#include "tools/devserver/dev_server.h"

namespace {

using devserver::DevServer;
using engine::testing::AnalyticsRecorder;
using nlohmann::json;
namespace Server = Morvo::Module::Server;

// Runs the side panel, the banner carousel and the paged app list against a local server that
// answers from files written by the fixture. Requests leave through the real server code, and the
// tests read back what arrived in the server's hit list, what the placeholder bridge logged and
// which analytics events were counted. The package name here is set as the running application's
// identifier, and the replies contain it on purpose, so that the views have an own app to leave
// out. A last test covers the size follower with a harness of its own.
const std::string kOwn = "com.morvo.zaridar";

// The "{{base}}" mark lets a reply be written before the port is known. The logo test shows the
// result: "{{base}}/site" reaches the bridge as the server's base URL followed by "/site".
json AppJson(const std::string& pkg, int order) {
    return {{"tbl_key", pkg},
            {"view_order", order},
            {"package_name", pkg},
            {"apple_id", ""},
            {"img_url", "{{base}}/images/" + pkg + ".png"},
            {"ad_name", "Name " + pkg}};
}
// Every banner gets the same view order, so that field cannot tell them apart and tests rely on
// the order in the reply.
json BannerJson(const std::string& pkg) {
    return {{"tbl_key", pkg}, {"view_order", 1},           {"package_name", pkg},
            {"apple_id", ""}, {"img_text", "Text " + pkg}, {"img_url", "{{base}}/images/b_" + pkg + ".png"}};
}

// Writes its own replies in place of the shipped ones, so that counts, order and page keys are
// fixed by this file. A change to the data in SetUp changes the expected numbers in the carousel,
// paging and reopening tests.
class MoreAppViewsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::Application::identifier = kOwn;
        engine::Application::isDebugBuild = true;
        dir = h.dataDir() + "/replies";
        std::filesystem::create_directories(dir);
        // First page: 20 apps in reverse view order, with the own app among them; banners A, own, B.
        json apps = json::array();
        // The orders run against the sequence: app0 gets 19 and app18 gets 1. A list that skipped
        // sorting would start with app0 and fail.
        for (int i = 0; i < 19; ++i) apps.push_back(AppJson("com.other.app" + std::to_string(i), 19 - i));
        // Order 0 would put the own app at the very front, so a missing filter shows at once.
        // Without it, 19 of the 20 entries remain.
        apps.push_back(AppJson(kOwn, 0));
        // The number in the file name is the key of the request it answers: 0 for the first page,
        // then 20, which is the last_key given here.
        Write("more_app_0.json", {{"success", "true"},
                                  {"data",
                                   {{"time", 1},
                                    {"last_key", "20"},
                                    {"apps", apps},
                                    {"use_banner", 1},
                                    {"banners", {BannerJson("com.a"), BannerJson(kOwn), BannerJson("com.b")}},
                                    {"web_site", "{{base}}/site"}}}});
        // The empty last_key marks the end of the list. The empty web_site matters too, since the
        // logo uses the latest answer.
        Write("more_app_20.json", {{"success", "true"},
                                   {"data",
                                    {{"time", 1},
                                     {"last_key", ""},
                                     {"apps", {AppJson("com.last", 1)}},
                                     {"use_banner", 1},
                                     {"banners", json::array()},
                                     {"web_site", ""}}}});
        Write("log.json", {{"success", "true"}, {"data", "ok"}});
        devserver::Options o;
        // Port 0 asks for a free port, so the base URL may be read only after the server has
        // started.
        o.port = 0;
        o.contentDir = dir;
        o.hangSeconds = 5;
        server = std::make_unique<DevServer>(o);
        ASSERT_TRUE(server->Start());
        engine::Settings::Set("server.dev_endpoint", server->baseUrl());

        auto* analytics = AnalyticsManager::Instance();
        analytics->Init();
        // The tests count analytics events after taps, so the service has to be available before a
        // view is used.
        ASSERT_TRUE(h.RunUntil([&] { return analytics->available(); }, 1));
        views = MoreApp::BuildMoreAppViews();
        h.Step();
    }
    void TearDown() override {
        server->Stop();
        // The debug flag is static and would carry over into the next test.
        engine::Application::isDebugBuild = false;
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the server can read it.
    void Write(const std::string& name, const json& j) { std::ofstream(dir + "/" + name) << j.dump(); }
    std::string Form(const devserver::Hit& hit, const std::string& key) {
        for (auto& [k, v] : hit.form)
            if (k == key) return v;
        return "<none>";
    }
    // Requests arrive some frames after the action that caused them, hence the wait of up to five
    // seconds. It asks for at least n hits, so a test that needs an exact number has to compare
    // the count itself.
    bool WaitHits(const char* path, int n) {
        return h.RunUntil([&] { return server->CountHits(path) >= n; }, 5);
    }
    // The page turns active only some time after Open(), so this waits for it and then steps one
    // more frame before a test looks at the contents. EXPECT is used because ASSERT returns
    // without a value and would not compile here.
    MoreApp::MoreAppPage* OpenPage() {
        auto* page = views.page.get();
        page->Open();
        EXPECT_TRUE(h.RunUntil([&] { return page->gameObject()->activeSelf(); }, 5));
        h.Step();
        return page;
    }
    // A reference tests false once its object is destroyed; "<gone>" makes such an entry visible
    // in the comparison instead of dereferencing it.
    static std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& list) {
        std::vector<std::string> out;
        for (auto& g : list) out.push_back(g ? g->name : "<gone>");
        return out;
    }

    std::string dir;
    std::unique_ptr<DevServer> server;
    MoreApp::MoreAppViews views;
};

TEST_F(MoreAppViewsTest, SidePanelDropsTheOwnAppAndDeactivatesSpareButtons) {
    Server::UseMores use{1, 1, 1};
    std::vector<Server::App> apps(3);
    apps[0].package_name = "com.first";
    apps[1].package_name = kOwn;
    apps[2].package_name = "com.second";
    Server::Youtube yt{"https://video.example/channel", server->baseUrl() + "/images/channel.png"};
    auto* side = views.sideAds.get();
    side->Init(use, yt, apps);
    h.Step(3);
    std::vector<bool> active;
    for (auto& b : side->apps) active.push_back(b->gameObject()->activeSelf());
    // Three apps less the own one leave two for four buttons, so the last two are switched off.
    EXPECT_EQ(active, (std::vector<bool>{true, true, false, false}));

    engine::testing::InputDriver input(h);
    // App1 is the second button. It must open the third entry given, com.second, since the own app
    // in between takes no button.
    ASSERT_TRUE(input.TapUI("Canvas/SideAds/App1"));
    EXPECT_TRUE(h.HasLog("DummyNativeManager - MoreApp() com.second", engine::LogType::Log));
    EXPECT_EQ(AnalyticsRecorder::Current().Count("game_entry_home_ad_app"), 1);
    ASSERT_TRUE(WaitHits(DevServer::kClickPath, 1));
    auto click = *server->LastHit(DevServer::kClickPath);
    EXPECT_EQ(Form(click, "home"), "1");
    EXPECT_EQ(Form(click, "click_package"), "com.second");

    ASSERT_TRUE(input.TapUI("Canvas/SideAds/Youtube"));
    EXPECT_TRUE(h.HasLog("DummyNativeManager - ShowYoutube(https://video.example/channel)", engine::LogType::Log));
    EXPECT_EQ(AnalyticsRecorder::Current().Count("game_entry_home_ad_youtube"), 1);
    ASSERT_TRUE(WaitHits(DevServer::kClickPath, 2));
    // The channel has no package, so the click is reported under the fixed word "youtube".
    EXPECT_EQ(Form(*server->LastHit(DevServer::kClickPath), "click_package"), "youtube");

    // Switches off: every button goes.
    side->Init(Server::UseMores{0, 0, 0}, yt, apps);
    // The same channel and apps are passed again with just the switches at 0, so the switches
    // alone must hide the buttons.
    EXPECT_FALSE(side->moreApp->gameObject()->activeSelf());
    EXPECT_FALSE(side->youtube->gameObject()->activeSelf());
    for (auto& b : side->apps) EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(MoreAppViewsTest, CarouselLaysOutTwoBannersTwiceAndSettlesOnTheNearestAfterADrag) {
    auto* page = OpenPage();
    EXPECT_EQ(server->CountHits(DevServer::kMoreAppPath), 1);
    auto* loop = page->loopBanner.get();
    ASSERT_EQ(loop->bannerList.size(), 4u);
    // Leaving out the own app gives com.a and com.b, and the pair is laid out twice. The strip
    // begins with com.b at -782 so that com.a, the first banner, stands at 0 with a neighbour on
    // either side.
    EXPECT_EQ(Names(loop->bannerList), (std::vector<std::string>{"com.b", "com.a", "com.b", "com.a"}));
    std::vector<float> xs;
    for (auto& b : loop->bannerList) xs.push_back(engine::ui::RectTransform::Of(b->transform())->anchoredPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{-782, 0, 782, 1564}));
    // Three dots: the own app counts for the dots.
    EXPECT_EQ(page->dotNavigation->toggles().size(), 3u);
    EXPECT_TRUE(page->dotNavigation->toggles()[0]->isOn());
    ASSERT_TRUE(WaitHits(DevServer::kShowPath, 2));

    engine::testing::InputDriver input(h);
    const std::string viewport = "Canvas/MoreAppPage/RootScroll/Content/Top/BannerScroll/Viewport";
    ASSERT_TRUE(input.DragUI(viewport, {-1000, 0}, 20));
    auto* content = loop->targetScroll->content();
    h.RunFor(2);
    // After the drag and two seconds of frames the strip must rest exactly on a multiple of the
    // 782 spacing. One banner to the left is -782, which is page 1 and the second dot.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -782);
    EXPECT_EQ(loop->currentPage, 1);
    EXPECT_TRUE(page->dotNavigation->toggles()[1]->isOn());
    EXPECT_FALSE(page->dotNavigation->toggles()[0]->isOn());
    // The strip wrapped once: its first banner moved to the back.
    EXPECT_EQ(Names(loop->bannerList), (std::vector<std::string>{"com.a", "com.b", "com.a", "com.b"}));

    // A banner click opens its app.
    ASSERT_TRUE(input.TapUI(viewport));
    // The strip has moved on by one, so the viewport now shows com.b and a tap on it must open
    // that app, not com.a.
    EXPECT_TRUE(h.HasLog("DummyNativeManager - MoreApp() com.b", engine::LogType::Log));
    EXPECT_EQ(AnalyticsRecorder::Current().Count("game_entry_moreapp_banner"), 1);
}

// Sets the strip's position by hand and compares two indexes: the naked one, which may be negative
// or run past the end, and the page, which is wrapped into the range 0 to 2 for three banners.
TEST_F(MoreAppViewsTest, PageIndexRounding) {
    auto* loop = views.page->loopBanner.get();
    std::vector<Server::Banner> three(3);
    three[0].package_name = "a";
    three[1].package_name = "b";
    three[2].package_name = "c";
    loop->Init(three);
    auto* content = loop->targetScroll->content();
    struct Case {
        float x;
        int naked, page;
    };
    // The spacing is 782, so the turning point is 391. At -390 the index is still 0, at -391 it is
    // 1, and at 391 it is -1, so a half rounds away from zero. Wrapping by three turns -1 into
    // page 2, -2 into page 1 and 3 into page 0.
    for (Case c : {Case{0, 0, 0}, Case{-391, 1, 1}, Case{-390, 0, 0}, Case{391, -1, 2}, Case{-1600, 2, 2},
                   Case{-2400, 3, 0}, Case{1600, -2, 1}}) {
        content->SetAnchoredPosition({c.x, 0});
        EXPECT_EQ(loop->GetNakedPageIndex(), c.naked) << c.x;
        EXPECT_EQ(loop->GetPageIndex(), c.page) << c.x;
    }
}

TEST_F(MoreAppViewsTest, OneBannerStandsStillAndNoBannersMakeNothing) {
    auto* loop = views.page->loopBanner.get();
    std::vector<Server::Banner> one(1);
    one[0].package_name = "solo";
    loop->Init(one);
    ASSERT_EQ(loop->bannerList.size(), 1u);
    EXPECT_FALSE(loop->targetScroll->horizontal);
    EXPECT_EQ(engine::ui::RectTransform::Of(loop->bannerList[0]->transform())->anchoredPosition().x, 0);
    // -500 is not a multiple of the spacing, so any settling would move the strip during the 30
    // frames.
    loop->targetScroll->content()->SetAnchoredPosition({-500, 0});
    h.Step(30);
    EXPECT_EQ(loop->targetScroll->content()->anchoredPosition().x, -500) << "no settling with one banner";
    loop->Clear();

    // use_banner 1 without entries.
    auto r = std::make_shared<Server::MoreAppResponse>();
    // The reply claims banners but carries none, so the views have to go by the list and not by
    // the flag. The app list is empty too, which is why its object ends up inactive.
    r->data.use_banner = 1;
    views.page->Show(r);
    h.Step();
    EXPECT_TRUE(views.page->loopBanner->bannerList.empty());
    EXPECT_TRUE(views.page->dotNavigation->toggles().empty());
    EXPECT_FALSE(views.page->appList->gameObject()->activeSelf());
}

TEST_F(MoreAppViewsTest, ListPagesWithTheLastKeyUntilTheFooter) {
    auto* page = views.page.get();
    page->Open();
    // The second call comes while the first request is still pending and must not send another;
    // the hit count below stays at 1.
    page->Open();
    ASSERT_TRUE(h.RunUntil([&] { return page->gameObject()->activeSelf(); }, 5));
    h.Step(2);
    EXPECT_EQ(server->CountHits(DevServer::kMoreAppPath), 1);
    auto* list = page->appList.get();
    ASSERT_EQ(list->appList.size(), 19u);
    // Sorted by view_order: app18 has order 1.
    EXPECT_EQ(list->appList.front()->name, "com.other.app18");
    EXPECT_EQ(list->appList.back()->name, "com.other.app0");
    for (auto& item : list->appList) EXPECT_NE(item->name, kOwn);
    EXPECT_FALSE(page->footer->activeSelf());

    auto* root = page->rootScroll.get();
    auto* content = root->content();
    const float height = content->rect().height;
    // The positions below are taken from the end of the content, so it must be taller than the
    // largest distance used, 1500, with room to spare.
    ASSERT_GT(height, 3000) << "the list should be laid out";
    // Puts the content so that the given distance is left to the end, then calls the handler
    // directly. For a height of 5000, 1500 gives a position of 3500. The height is that of the
    // first page: once the second page is in, the real distance is larger by what the new entry
    // added.
    auto scrollTo = [&](float remaining) {
        content->SetAnchoredPosition({0, height - remaining});
        page->OnRootScrollValueChanged({0, 0});
    };
    scrollTo(1500);
    // The point at which the next page is requested lies below 1500 and at or above 1300.
    EXPECT_FALSE(page->waitMoreResponse());
    scrollTo(1300);
    EXPECT_TRUE(page->waitMoreResponse());
    scrollTo(1200);  // pending: no second request
    ASSERT_TRUE(h.RunUntil([&] { return !page->waitMoreResponse(); }, 5));
    // One request came from opening and one from the scroll to 1300; the scroll to 1200 added
    // none.
    EXPECT_EQ(server->CountHits(DevServer::kMoreAppPath), 2);
    auto more = *server->LastHit(DevServer::kMoreAppPath);
    EXPECT_EQ(Form(more, "last_key"), "20");
    EXPECT_EQ(Form(more, "count"), "20");
    ASSERT_EQ(list->appList.size(), 20u);
    EXPECT_EQ(list->appList.back()->name, "com.last");
    EXPECT_GT(content->rect().height, height) << "the layout grew at once";

    // The last page has an empty key: the footer comes, nothing more is asked.
    scrollTo(100);
    EXPECT_TRUE(page->footer->activeSelf());
    scrollTo(50);
    // Some frames are left for a stray request to go out before the count is compared.
    h.Step(10);
    EXPECT_EQ(server->CountHits(DevServer::kMoreAppPath), 2);

    // The logo opens the web site of the last answer, which has none.
    page->OnButtonLogo();
    EXPECT_FALSE(h.HasLogContaining("OpenWebAppView"));
}

TEST_F(MoreAppViewsTest, ClosingClearsAndReopeningAsksAgain) {
    auto* page = OpenPage();
    page->OnButtonLogo();
    EXPECT_TRUE(h.HasLog("DummyNativeManager - OpenWebAppView(" + server->baseUrl() + "/site)", engine::LogType::Log));
    // A copy of the list, because closing empties the original and the old references are still
    // needed to see that their objects are gone.
    auto first = page->loopBanner->bannerList;
    page->closeButton->OnComplete();
    h.Step();
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_TRUE(page->loopBanner->bannerList.empty());
    EXPECT_TRUE(page->dotNavigation->toggles().empty());
    EXPECT_TRUE(page->appList->appList.empty());
    for (auto& b : first) EXPECT_FALSE(b) << "old banners are destroyed";

    OpenPage();
    // The count of 2 shows that reopening sends a new request and does not reuse the earlier
    // answer. The sizes that follow must equal those of a first opening, so nothing is left over
    // or doubled.
    EXPECT_EQ(server->CountHits(DevServer::kMoreAppPath), 2);
    EXPECT_EQ(page->loopBanner->bannerList.size(), 4u);
    EXPECT_EQ(page->dotNavigation->toggles().size(), 3u);
    EXPECT_EQ(page->appList->appList.size(), 19u);
    // Closing again works with the listeners of the second opening.
    page->closeButton->OnComplete();
    EXPECT_FALSE(page->gameObject()->activeSelf());
}

// Needs no server, so it builds its own harness. The follower starts at 10 by 50 and the target at
// 300 by 200, four different numbers, so that a swapped or wrongly copied axis is noticed.
TEST(FollowRectTransformSizeTest, CopiesOnlyTheFollowedAxesEveryFrame) {
    engine::testing::Harness h;
    auto* canvas = engine::GameObject::CreateUI("Canvas");
    auto* target = engine::GameObject::CreateUI("Target", canvas->transform());
    auto* targetRt = engine::ui::RectTransform::Of(target->transform());
    targetRt->SetSizeDelta({300, 200});
    auto* own = engine::GameObject::CreateUI("Follower", canvas->transform());
    auto* ownRt = engine::ui::RectTransform::Of(own->transform());
    ownRt->SetSizeDelta({10, 50});
    auto* follow = own->AddComponent<MoreApp::FollowRectTransformSize>();
    follow->target = targetRt;
    // With height following off, one frame must give 300 by 50: the width from the target, the
    // height its own.
    follow->followHeight = false;
    h.Step();
    EXPECT_FLOAT_EQ(ownRt->rect().width, 300);
    EXPECT_FLOAT_EQ(ownRt->rect().height, 50);
    targetRt->SetSizeDelta({120, 90});
    // Target size and flag both change between frames, so the next step has to read them afresh
    // and give 120 by 90.
    follow->followHeight = true;
    h.Step();
    EXPECT_FLOAT_EQ(ownRt->rect().width, 120);
    EXPECT_FLOAT_EQ(ownRt->rect().height, 90);
}

}  // namespace
