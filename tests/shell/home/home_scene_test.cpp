// The home screen and its popup chain over stored values and fixture replies.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/net/held_replies.h"
#include "engine/render/screen.h"
#include "engine/tween/tweening.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "game/common/screen_layout.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/popup_templates.h"
#include "modules/popup/review_input.h"
#include "modules/popup/review_star.h"
#include "modules/popup/toast.h"
#include "modules/popup/types/advertisement.h"
#include "modules/popup/types/setting.h"
#include "modules/popup/types/simple_one_button.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"
#include "shell/home/home_scene.h"
#include "shell/home/mute_control.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using engine::PlayerPrefs;
using Morvo::Module::CommonScene::HomeScene;
using Morvo::Module::CommonScene::kHomeScene;
namespace Types = Morvo::Module::Popup::Scripts::Types;
// One day in milliseconds: 24 * 60 * 60 * 1000. Intervals and stored show times are in this unit,
// while the review time further down is in seconds.
constexpr int64_t kDay = 86400000;

// Each test edits the init reply or the stored values first and then calls Enter(), because the
// home screen reads both as it starts. Leave() must come before the next Enter() in the same test.
class HomeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Pictures: one that answers, one that does not.
        server.Route("GET", "/img/ok.png", Reply(200, Png(), "image/png"));
        server.Route("GET", "/img/missing.png", Reply(404, "no"));
        // The review prompt comes at counts 3, 6, 9, 12 and 15. Starting at 1 keeps it out of the
        // first run, so it does not end up on top in tests of other popups.
        PlayerPrefs::SetInt(HomeScene::REVIEW_COUNT_KEY, 1);
        // The bundle texts, as the splash leaves them.
        auto* localize = Morvo::Module::Localize::LocalizeResourceManager::Instance();
        localize->LoadBundleProcess(nullptr, nullptr);
        localize->LoadTextDataFromBundle("pimsel_text");
        // Many tests compare label texts, so a bundle that did not load stops the test here
        // instead of showing up later as wrong titles.
        ASSERT_EQ(localize->GetStringByKey("confirm"), "OK");
    }
    // The button's completion, as a press would end; for popups whose small test picture lets
    // the exit button overlap their button.
    void Complete(Morvo::Module::Core::CustomUIButton* b) {
        // The wait gets past the press guard before the completion is called directly. The step
        // afterwards lets the effects of the press, such as a closing popup, take place before the
        // caller checks them.
        h.RunFor(1.05);
        b->OnComplete();
        h.Step();
    }
    static std::string Png() {
        // 1 x 1 opaque pixel.
        static const unsigned char png[] = {
            0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
            0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
            0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF,
            0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
        // The length is passed explicitly because the picture contains zero bytes. Built from the
        // pointer alone, the string would end at the first of them, after eight bytes.
        return std::string(reinterpret_cast<const char*>(png), sizeof png);
    }
    std::string Img(const char* name) { return server.Url(std::string("/img/") + name); }
    // Searched by name on each call, since every Enter() builds a new home screen and a kept
    // pointer would go stale. Null once the scene has been left, which Settled() relies on.
    HomeScene* Home() {
        auto* go = engine::GameObject::Find("HomeScene");
        return go ? go->GetComponent<HomeScene>() : nullptr;
    }
    // The home screen started with the fixture's reply held (none when hold is false).
    void Enter(bool hold = true) {
        // With a held reply the home screen finds its data at once. With the reply cleared it
        // starts with none and has to take the retry path.
        if (hold)
            HoldInitReply();
        else
            ServerManager::Instance()->initResponse.reset();
        h.LoadScene(kHomeScene);
        h.Step(2);
    }
    // Press guards of the popup buttons pass after a second.
    bool Press(engine::Component* c) {
        h.RunFor(1.05);
        return Tap(c);
    }
    // The blocker covers the screen while the popup chain runs, so its going down marks the end of
    // the chain. Gives false if that takes longer than s seconds or the home screen is gone. A
    // review prompt may still be open when it is true.
    bool Settled(double s = 3) {
        return h.RunUntil([this] { return Home() && !Home()->hiddenBlock->activeSelf(); }, s);
    }
    // Popups live under the PopupManager and not in the scene, so changing the scene does not
    // clear them. They are closed one after another until none is on top, or the next Enter()
    // would find an old one there.
    void Leave() {
        h.LoadScene(Zaridar::kHubScene);
        while (Top()) PopupManager::Instance()->DestroyPopup();
        h.Step();
    }
};

TEST_F(HomeTest, StartButtonLogsAndOpensTheHubAndPulsesForever) {
    Enter();
    HomeScene* home = Home();
    engine::Transform* play = home->playButton->transform();
    // One leg of the pulse takes 1.6 seconds: from 1.0 down to 0.9, then the same time back up.
    h.RunFor(1.6);
    EXPECT_NEAR(play->localScale().x, 0.9f, 0.01f);
    h.RunFor(1.6);
    EXPECT_NEAR(play->localScale().x, 1.0f, 0.01f);
    // Ten more legs are five full cycles and end at 1.0 again. The extra 0.8 seconds is half a
    // leg, which puts the scale halfway, at 0.95. This shows that the pulse does not stop after a
    // few rounds.
    h.RunFor(0.8 + 1.6 * 10);
    EXPECT_NEAR(play->localScale().x, 0.95f, 0.01f);
    // Tagged with the button's instance id.
    EXPECT_EQ(engine::tween::Tweening::Pause(home->playButton->GetInstanceID()), 1);
    ASSERT_TRUE(Tap(home->playButton.get()));
    // The log entry is checked before the step and the scene after it: the press writes the entry
    // at once, while the hub becomes active with the next frame.
    EXPECT_EQ(Entries().back(), "home_start");
    h.Step();
    EXPECT_EQ(Active(), Zaridar::kHubScene);
}

TEST_F(HomeTest, BackKeyOpensTheExitPopupWhoseButtonQuits) {
    Enter();
    h.RunFor(1.1);
    input.PressKey(engine::KeyCode::Escape);
    // The cast also checks the kind of popup: a back key that opened nothing, or something else,
    // gives null and stops the test before the pointer is used.
    auto* p = dynamic_cast<Types::SimpleOneButton*>(Top());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->titleText->text(), "Do you want to quit the game?");
    EXPECT_TRUE(h.HasLog("OnButtonBack", engine::LogType::Log));
    ASSERT_TRUE(Press(p->confirmButton.get()));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(HomeTest, SidePanelSwitches) {
    struct Case {
        int youtube, homeApps, moreApps;
        // The panel shows as soon as one of the three switches is not zero. The case with 2 makes
        // sure that the test is for non-zero and not for exactly 1.
        bool shown;
    } cases[] = {{0, 0, 0, false}, {2, 0, 0, true}, {0, 1, 0, true}, {1, 1, 1, true}};
    for (const auto& c : cases) {
        // The log is emptied for each case, otherwise the line written by the first case would
        // still be found in the later ones, where it must be absent.
        h.ClearLog();
        init["data"]["init"]["use_mores"] = {
            {"youtube", c.youtube}, {"home_apps", c.homeApps}, {"more_apps", c.moreApps}};
        Enter();
        EXPECT_EQ(Home()->sideAds->gameObject()->activeSelf(), c.shown) << c.youtube << c.homeApps << c.moreApps;
        EXPECT_EQ(h.HasLog("홈화면 좌측 모르보광고 비활성화", engine::LogType::Log), !c.shown);
        Leave();
    }
}

TEST_F(HomeTest, SidePanelRetriesOnceWithoutAReplyAndLateAnswersReachNothing) {
    init["data"]["init"]["use_mores"] = {{"youtube", 0}, {"home_apps", 0}, {"more_apps", 1}};
    // The server holds the answer (declared held, so the virtual clock does not wait for it)
    // until the panel has been seen off: a fast reply cannot beat the first check.
    auto release = std::make_shared<std::atomic<bool>>(false);
    // The text is made here and copied into the handler, so the server thread does not touch the
    // init data that belongs to the test.
    const std::string body = init.dump();
    server.Route("POST", ServerManager::kInitPath, [release, body](const engine::testing::HttpRecord& rec) {
        {
            engine::net::HeldReplies::Scope held(rec.header(engine::net::kTransferHeader));
            // The wait is limited to 5000 rounds of about a millisecond, some five seconds of real
            // time. A test that stops before setting the flag therefore cannot hang the server.
            for (int i = 0; i < 5000 && !*release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine::testing::HttpReply r;
        r.body = body;
        r.contentType = "application/json";
        return r;
    });
    Enter(false);
    // Without a reply the first check hides the panel, yet the blocker goes down as well: the
    // player can use the screen while the retry is still under way.
    EXPECT_FALSE(Home()->sideAds->gameObject()->activeSelf());
    EXPECT_FALSE(Home()->hiddenBlock->activeSelf());
    *release = true;
    // Now the answer is let through, and the same home screen must bring its panel back without
    // being loaded again.
    ASSERT_TRUE(h.RunUntil([this] { return Home()->sideAds->gameObject()->activeSelf(); }, 2));
    // One request in all: the panel's return came from the single retry.
    EXPECT_EQ(server.Count(ServerManager::kInitPath), 1);

    // Leaving before the answer: the answer reaches no scene, and no second retry is sent.
    ServerManager::Instance()->initResponse.reset();
    server.Route("POST", ServerManager::kInitPath, [this](const engine::testing::HttpRecord&) {
        engine::testing::HttpReply r = Reply(200, init.dump(), "application/json");
        r.delaySeconds = 0.05;
        return r;
    });
    // The scene is entered without a reply and left again at once, well inside the 0.05 second
    // delay, so the answer arrives when the home screen that asked for it is gone.
    Leave();
    Enter(false);
    Leave();
    // The answer is still kept by the ServerManager, which outlives the scene. Waiting for it
    // makes sure the late callback has had its chance to run before the last check.
    ASSERT_TRUE(h.RunUntil([this] { return ServerManager::Instance()->initResponse != nullptr; }, 2));
    h.Step(5);
    EXPECT_EQ(Active(), Zaridar::kHubScene);
}

TEST_F(HomeTest, TheRetryLogsRequestsOnlyInDebugBuilds) {
    for (bool debug : {false, true}) {
        engine::Application::isDebugBuild = debug;
        // The retry of a build that is not for debugging must also reach the test server, so the
        // production endpoint is pointed there.
        engine::Settings::Set("server.production_endpoint", server.Url(""));
        // Set to the opposite of the expected value first. The check below can then pass only if
        // entering the home screen really assigns it, in both directions.
        ServerManager::Instance()->ShowLog = !debug;
        Enter(false);
        EXPECT_EQ(ServerManager::Instance()->ShowLog, debug);
        ASSERT_TRUE(h.RunUntil([] { return ServerManager::Instance()->initResponse != nullptr; }, 20));
        Leave();
    }
}

TEST_F(HomeTest, APopupThatCannotBeBuiltCountsAsClosed) {
    // The one-button and event templates build nothing for this test.
    Morvo::Module::Popup::RegisterPopupTemplates();
    // The real templates are registered beforehand so that there is something to save here. The
    // two replaced ones are for the notice and the events, the steps that come before the review
    // prompt.
    const std::string paths[] = {"PopupResources/Prefabs/SimpleOneButton", "PopupResources/Prefabs/Affiliate"};
    std::vector<std::shared_ptr<engine::Prefab>> saved;
    for (auto& p : paths) {
        saved.push_back(engine::Resources::Load<engine::Prefab>(p));
        engine::Resources::RegisterPrefab(p, [](engine::Transform*) -> engine::GameObject* { return nullptr; });
    }
    // Every step of the chain is made due: the notice has interval 0, the event a fix_date not
    // seen before, and the review count below is a multiple of three.
    init["data"]["init"]["notice_info"] = {{"tbl_key", "n1"}, {"text", "Hello"}, {"interval", 0}};
    init["data"]["init"]["event_info"] = nlohmann::json::array(
        {{{"tbl_key", "e1"}, {"event_name", "ev"}, {"interval", kDay}, {"img_url", ""}, {"fix_date", 1}}});
    PlayerPrefs::SetInt(HomeScene::REVIEW_COUNT_KEY, 3);
    Enter();
    // Only remembered for now. The templates are shared by the whole process, so they are put back
    // before anything is checked and later tests can build their popups again.
    const bool settled = Settled();
    for (size_t i = 0; i < saved.size(); ++i) {
        // The lambda captures its own copy of the shared pointer, which keeps the saved template
        // alive after the vector is gone.
        auto original = saved[i];
        engine::Resources::RegisterPrefab(paths[i],
                                          [original](engine::Transform* parent) { return original->Build(parent); });
    }
    EXPECT_TRUE(settled);  // the blocker is down: the chain reached its end
    // The review prompt is the last step, so finding it on top shows that both failed popups
    // passed the chain on instead of stopping it.
    EXPECT_TRUE(dynamic_cast<Morvo::Module::Popup::ReviewStar*>(Top()));
    EXPECT_TRUE(h.HasLogContaining("the notice popup could not be built"));
}

TEST_F(HomeTest, NoticeByStoredTimeAndInterval) {
    // Stored as an age before now ("" = absent, "x" = not a number).
    struct Case {
        std::string stored;
        // The age in milliseconds, used only when stored is "age". A day plus 1 ms is past the
        // interval and shows; a day less 1000 ms does not, and that full second leaves room for
        // time passing between storing and checking.
        int64_t age;
        std::string key;
        bool shown;
    } cases[] = {{"", 0, "n1", true},
                 {"age", kDay + 1, "n1", true},
                 {"age", kDay - 1000, "n1", false},
                 {"", 0, "", false},
                 {"x", 0, "n1", true}};  // unparsable: the key's default, 0
    init["data"]["init"]["notice_info"] = {{"tbl_key", "n1"}, {"text", "Hello parents"}, {"interval", kDay}};
    for (const auto& c : cases) {
        init["data"]["init"]["notice_info"]["tbl_key"] = c.key;
        // Each case sets or deletes the stored time itself, because a shown notice stores a new
        // one that would otherwise carry over into the next case.
        if (c.stored.empty())
            PlayerPrefs::DeleteKey(HomeScene::NOTICE_TIME_KEY);
        else if (c.stored == "x")
            PlayerPrefs::SetString(HomeScene::NOTICE_TIME_KEY, "not a number");
        else
            PlayerPrefs::SetString(HomeScene::NOTICE_TIME_KEY, std::to_string(engine::Clock::NowUnixMs() - c.age));
        const int64_t before = engine::Clock::NowUnixMs();
        Enter();
        auto* p = dynamic_cast<Types::SimpleOneButton*>(Top());
        EXPECT_EQ(p != nullptr, c.shown) << c.stored << " " << c.key << " "
                                         << (Top() ? PathOf(Top()->gameObject()) : "");
        if (p) {
            EXPECT_EQ(p->titleText->text(), "Hello parents");
            EXPECT_TRUE(Home()->hiddenBlock->activeSelf());
            // The time is stored when the notice shows.
            int64_t stored = HomeScene::StoredNumber(HomeScene::NOTICE_TIME_KEY, -1);
            // The fallback of -1 lies below any real time, so a missing or unreadable value fails
            // here. A valid one lies between the moment before entering and now.
            EXPECT_GE(stored, before);
            EXPECT_LE(stored, engine::Clock::NowUnixMs());
            ASSERT_TRUE(Press(p->confirmButton.get()));
        }
        // Expected in every case: a notice that is not due must let the chain go on just as a
        // closed one does.
        EXPECT_TRUE(Settled()) << c.stored;
        Leave();
    }
}

TEST_F(HomeTest, AffiliateEventsByFixDateAndIntervalShownOneAtATime) {
    init["data"]["init"]["event_info"] = nlohmann::json::array({{{"tbl_key", "e1"},
                                                                 {"event_name", "ev_one"},
                                                                 {"interval", kDay},
                                                                 {"event_link", "https://ev.example/1"},
                                                                 {"img_url", Img("ok.png")},
                                                                 {"btn_text", "Go"},
                                                                 {"fix_date", 7}},
                                                                {{"tbl_key", "e2"},
                                                                 {"event_name", "ev_two"},
                                                                 {"interval", kDay},
                                                                 {"event_link", "https://ev.example/2"},
                                                                 {"img_url", Img("missing.png")},
                                                                 {"btn_text", "See"},
                                                                 {"fix_date", 7}}});
    std::vector<std::string> opened;
    engine::Application::urlOpener = [&](const std::string& u) { opened.push_back(u); };
    Enter();
    // A new fix_date shows at once; the first popup must close before the second opens.
    ASSERT_TRUE(h.RunUntil([] { return dynamic_cast<Types::Affiliate*>(Top()) != nullptr; }, 2));
    // Both events are due, yet only one popup is in the stack: the second waits for the first to
    // close and is not laid underneath it.
    EXPECT_EQ(Stack().size(), 1u);
    auto* first = dynamic_cast<Types::Affiliate*>(Top());
    EXPECT_EQ(first->confirmText->text(), "Go");
    // The exit button can overlap this one with the 1 x 1 test picture, so the press is completed
    // directly. It opens the event's link and also closes the popup, which lets the second one
    // come.
    Complete(first->confirmButton.get());
    EXPECT_EQ(opened, std::vector<std::string>{"https://ev.example/1"});
    ASSERT_TRUE(h.RunUntil([] { return dynamic_cast<Types::Affiliate*>(Top()) != nullptr; }, 2));
    auto* second = dynamic_cast<Types::Affiliate*>(Top());
    // The picture request was answered with 404 and the event is shown all the same. The promotion
    // popup further down behaves differently and is dropped.
    EXPECT_EQ(second->confirmText->text(), "See");  // opens without its picture
    PopupManager::Instance()->DestroyPopup();
    EXPECT_TRUE(Settled());
    h.RunFor(0.5);
    // The first event accounts for a show and a click. The second was closed without its button
    // and so adds only its show.
    EXPECT_EQ(server.Count(ServerManager::kEventPath), 3);  // show, click, show
    // The fix_date is kept as text under the prefix joined with the event's tbl_key, so each event
    // has its own record.
    EXPECT_EQ(PlayerPrefs::GetString(std::string(HomeScene::AFFILIATE_RESET_TIME_KEY) + "e1"), "7");
    Leave();

    // Same fix_date within the interval: none. A missing show time counts as now: none either.
    PlayerPrefs::DeleteKey(std::string(HomeScene::AFFILIATE_LAST_SHOW_TIME) + "e2");
    // Both events now have a known fix_date, so only the interval can make them due. The first was
    // shown moments ago and the second has lost its show time, and neither may open.
    Enter();
    EXPECT_TRUE(Settled());
    EXPECT_EQ(Top(), nullptr);
    Leave();
    // Past the interval the event is due again.
    PlayerPrefs::SetString(std::string(HomeScene::AFFILIATE_LAST_SHOW_TIME) + "e1",
                           std::to_string(engine::Clock::NowUnixMs() - kDay - 1));
    Enter();
    // The first event's stored time is one day and 1 ms ago, just past its interval, while its
    // fix_date is unchanged. The button text "Go" identifies it as the first one.
    ASSERT_TRUE(h.RunUntil([] { return dynamic_cast<Types::Affiliate*>(Top()) != nullptr; }, 2));
    EXPECT_EQ(dynamic_cast<Types::Affiliate*>(Top())->confirmText->text(), "Go");
}

TEST_F(HomeTest, HostileEventKeysAreOpaqueInTheStore) {
    // Quotes, path parts, format signs, a backslash and a line break: characters that a store
    // could mix up with its own syntax if it did not escape keys when writing the file.
    const std::string keys[] = {"'; DROP TABLE prefs; --", "../../etc/passwd", "a\"b\\c", "%s%n", "k\nnext"};
    auto events = nlohmann::json::array();
    for (auto& k : keys)
        events.push_back({{"tbl_key", k}, {"event_name", "e"}, {"interval", kDay}, {"img_url", ""}, {"fix_date", 3}});
    init["data"]["init"]["event_info"] = events;
    PlayerPrefs::SetString("keep", "me");
    HoldInitReply();
    h.LoadScene(kHomeScene);
    // One step is enough: the fix_date of all five events is stored as the chain starts, not when
    // each popup gets its turn.
    h.Step();
    PlayerPrefs::Save();
    PlayerPrefs::Reset();  // read back from the file
    for (auto& k : keys)
        EXPECT_EQ(PlayerPrefs::GetString(std::string(HomeScene::AFFILIATE_RESET_TIME_KEY) + k), "3") << k;
    // An unrelated entry must survive the same trip through the file, which shows that none of the
    // odd keys damaged its neighbours.
    EXPECT_EQ(PlayerPrefs::GetString("keep"), "me");
}

TEST_F(HomeTest, PromotionRotatesByViewOrderWithWrapAndResets) {
    init["data"]["init"]["use_popup"] = 1;
    auto entry = [&](int order, const std::string& package, const char* img, int64_t fix) {
        return nlohmann::json{{"view_order", order},
                              {"package_name", package},
                              {"img_url", Img(img)},
                              {"img_text", "Try " + package},
                              {"fix_date", fix}};
    };
    // Runs one visit with the given campaign number and returns the popup's title, or "" when none
    // came within a second. The result of the wait is ignored because no popup is a valid outcome.
    // The title is copied before Leave() destroys the popup.
    auto shownFor = [&](int64_t reset) -> std::string {
        init["data"]["init"]["reset_popup"] = reset;
        Enter();
        h.RunUntil([] { return Top() != nullptr; }, 1);
        auto* p = dynamic_cast<Types::Advertisement*>(Top());
        std::string title = p ? p->titleText->text() : "";
        Leave();
        return title;
    };
    // The array is out of order on purpose. The game's own package and the empty one are dropped,
    // and sorting the rest by view_order leaves com.a, com.b, com.c at index 0, 1, 2.
    init["data"]["popup"] = nlohmann::json::array({entry(2, "com.b", "ok.png", 1), entry(1, "com.a", "ok.png", 1),
                                                   entry(0, engine::Application::identifier, "ok.png", 1),
                                                   entry(3, "", "ok.png", 1), entry(4, "com.c", "missing.png", 1)});
    // The stored index goes from 0 to 1 here. Campaign 11 shows index 1 and stores 2, campaign 12
    // tries index 2 and stores 3, and campaign 13 finds 3 past the end and starts again at 0.
    EXPECT_EQ(shownFor(10), "Try com.a");
    EXPECT_EQ(shownFor(10), "");  // same campaign: none
    EXPECT_EQ(shownFor(11), "Try com.b");
    EXPECT_EQ(shownFor(12), "");  // com.c's picture fails: its index and campaign are used up
    EXPECT_EQ(shownFor(12), "");
    EXPECT_EQ(PlayerPrefs::GetInt(HomeScene::MORVO_POPUP_SHOW_IDX_KEY, 0), 3);
    EXPECT_EQ(shownFor(13), "Try com.a");  // wraps
    // A new fix_date on the first valid entry starts the rotation again, same campaign or not.
    init["data"]["popup"][0]["fix_date"] = 2;
    // The changed entry is com.b, first in the array although com.a comes first by view_order.
    // After the last wrap com.b would have been next, so seeing com.a proves that the index was
    // set back.
    EXPECT_EQ(shownFor(13), "Try com.a");
    EXPECT_EQ(PlayerPrefs::GetString(HomeScene::POPUP_RESET_TIME_KEY), "2");
}

TEST_F(HomeTest, PromotionButtonsAndSkipAfterStart) {
    init["data"]["init"]["use_popup"] = 1;
    init["data"]["popup"] = nlohmann::json::array({{{"view_order", 1},
                                                    {"package_name", "com.a"},
                                                    {"img_url", Img("ok.png")},
                                                    {"img_text", "A"},
                                                    {"fix_date", 1}}});
    init["data"]["init"]["reset_popup"] = 1;
    Enter();
    ASSERT_TRUE(h.RunUntil([] { return Top() != nullptr; }, 1));
    auto* p = dynamic_cast<Types::Advertisement*>(Top());
    ASSERT_TRUE(p);
    // The button opens the page of the advertised package, not a link from the reply, and the log
    // entry is written along with it.
    Complete(p->confirmButton.get());
    EXPECT_EQ(bridge->appPages, std::vector<std::string>{"com.a"});
    EXPECT_EQ(Entries().back(), "popup_store");
    EXPECT_TRUE(Settled());
    Leave();

    // The start button pressed while the picture is on its way: no popup, the scene leaves.
    init["data"]["init"]["reset_popup"] = 2;
    // A new campaign number makes the promotion due again. Enter() is not used because its two
    // steps would run the scene before the press; here the start button is handled right after
    // loading.
    HoldInitReply();
    h.LoadScene(kHomeScene);
    Home()->OnButtonPlay();
    // Half a second is time enough for the picture to arrive. Its callback must notice that the
    // game has been started and open nothing over the hub.
    h.RunFor(0.5);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(Active(), Zaridar::kHubScene);
}

TEST_F(HomeTest, ReviewPromptAtEveryThirdRunUpToFifteen) {
    std::vector<int> prompted;
    for (int run = 1; run <= 17; ++run) {
        // The flag allows one prompt check per process. Clearing it makes each round act like a
        // fresh start of the game.
        HomeScene::_sReviewChecked = false;
        Enter();
        if (dynamic_cast<Morvo::Module::Popup::ReviewStar*>(Top())) prompted.push_back(run);
        Leave();
    }
    // The count starts at 1, so run n sees count n: multiples of three prompt until 15.
    EXPECT_EQ(prompted, (std::vector<int>{3, 6, 9, 12, 15}));
    // The count rises on each of the 17 runs, from 1 to 18, prompts or not.
    EXPECT_EQ(PlayerPrefs::GetInt(HomeScene::REVIEW_COUNT_KEY, 0), 18);
    // Once per process, never after a sent review, never from the cache.
    PlayerPrefs::SetInt(HomeScene::REVIEW_COUNT_KEY, 3);
    // The last run left the flag set, so even a count of 3 brings no prompt.
    Enter();
    EXPECT_EQ(Top(), nullptr);
    Leave();
    HomeScene::_sReviewChecked = false;
    HoldInitReply(true);
    h.LoadScene(kHomeScene);
    h.Step(2);
    EXPECT_EQ(Top(), nullptr);
    // Neither visit changed the count: the first was stopped by the flag, the second by its cached
    // reply. A visit that does not check for the prompt does not use up a run either.
    EXPECT_EQ(PlayerPrefs::GetInt(HomeScene::REVIEW_COUNT_KEY, 0), 3);
}

class ReviewTest : public HomeTest {
protected:
    std::vector<std::string> opened;
    void SetUp() override {
        HomeTest::SetUp();
        engine::Application::urlOpener = [this](const std::string& u) { opened.push_back(u); };
        Enter();
        // The opening chain must be over before a test starts the review itself, or a popup of
        // that chain could be mistaken for one of the review.
        ASSERT_TRUE(Settled());
    }
    // Ratings go from 1 to 5 while the buttons count from 0, so rating 4 presses index 3. The
    // second of waiting at the end lets the star popup close and whatever follows it appear.
    void Stars(int rating) {
        Home()->ShowReviewStarPopup([this] { ++completions; });
        auto* star = dynamic_cast<Morvo::Module::Popup::ReviewStar*>(Top());
        ASSERT_TRUE(star);
        ASSERT_TRUE(Press(star->startButtons[static_cast<size_t>(rating - 1)].get()));
        h.RunFor(1);
    }
    // The newest toast's message, or "" without one.
    static std::string LastToast() {
        // The root may not exist before a toast has been shown, so null and empty are both
        // handled. New toasts are added at the end, which makes the last child the newest.
        engine::Transform* root = PopupManager::Instance()->toastRoot();
        if (!root || root->childCount() == 0) return "";
        auto* toast = root->GetChild(root->childCount() - 1)->gameObject()->GetComponent<Morvo::Module::Popup::Toast>();
        return toast && toast->messageText() ? toast->messageText()->text() : "";
    }
    int completions = 0;
};

TEST_F(ReviewTest, HighRatingStoresSentAndOpensTheStore) {
    Stars(4);
    // Four stars count as high: the review is stored as sent at once, with no text asked for and
    // the store page opened.
    EXPECT_EQ(PlayerPrefs::GetInt(HomeScene::REVIEW_SENT_KEY, 0), 1);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.morvo.zaridar"});
    EXPECT_EQ(Top(), nullptr);
}

TEST_F(ReviewTest, LowRatingWithinAnHourToastsOtherwiseAsksForText) {
    // This time is stored in seconds, hence the division by 1000. A review 100 seconds ago is
    // within the hour, so a low rating gets only the toast.
    PlayerPrefs::SetString(HomeScene::REVIEW_TIME_KEY, std::to_string(engine::Clock::NowUnixMs() / 1000 - 100));
    Stars(2);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(LastToast(), "You can write a review again in an hour.");

    // Exactly 3600 seconds ago is the first moment at which writing is allowed again. Rating 3
    // also shows that it is still on the low side, with 4 being the first high one.
    PlayerPrefs::SetString(HomeScene::REVIEW_TIME_KEY, std::to_string(engine::Clock::NowUnixMs() / 1000 - 3600));
    Stars(3);
    auto* input = dynamic_cast<Morvo::Module::Popup::ReviewInput*>(Top());
    ASSERT_TRUE(input);
    input->contentsInput->SetText("More animals please");
    ASSERT_TRUE(Press(input->confirmButton.get()));
    EXPECT_EQ(Top(), nullptr);
    // The completion is called when the server's answer is in, not when the popup closes, so the
    // toast and the stored values can be checked after this wait.
    ASSERT_TRUE(h.RunUntil([&] { return completions == 1; }, 3));
    EXPECT_EQ(LastToast(), "Thank you for your review!");
    EXPECT_EQ(server.Count(ServerManager::kReviewPath), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(HomeScene::REVIEW_SENT_KEY, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString(HomeScene::REVIEW_TIME_KEY), std::to_string(engine::Clock::NowUnixMs() / 1000));
    EXPECT_TRUE(h.HasLog("true ok", engine::LogType::Log));
}

TEST_F(ReviewTest, EmptyTextSendsNothingAndAFailedSendStoresNothing) {
    Stars(1);
    auto* input = dynamic_cast<Morvo::Module::Popup::ReviewInput*>(Top());
    ASSERT_TRUE(input);
    // The popup keeps its send button off while empty; the flow itself sends nothing either.
    Complete(input->confirmButton.get());
    h.RunFor(1);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(server.Count(ServerManager::kReviewPath), 0);
    // The completion stays uncalled for an empty text, so a caller cannot count on it after every
    // closed popup.
    EXPECT_EQ(completions, 0);

    server.Route("POST", ServerManager::kReviewPath, Reply(500, "down"));
    Stars(1);
    input = dynamic_cast<Morvo::Module::Popup::ReviewInput*>(Top());
    ASSERT_TRUE(input);
    input->contentsInput->SetText("hm");
    ASSERT_TRUE(Press(input->confirmButton.get()));
    // A failed send still calls the completion, so the caller's flow goes on. The limit is longer
    // than for the successful send.
    ASSERT_TRUE(h.RunUntil([&] { return completions == 1; }, 8));
    EXPECT_EQ(LastToast(), "Your review could not be sent. Please try again later.");
    // Neither key is written on failure. The player is not taken for someone who has reviewed and
    // does not have to wait an hour to try again.
    EXPECT_FALSE(PlayerPrefs::HasKey(HomeScene::REVIEW_SENT_KEY));
    EXPECT_FALSE(PlayerPrefs::HasKey(HomeScene::REVIEW_TIME_KEY));
}

TEST_F(HomeTest, SettingsEntriesAndTheStarsComeBackToThem) {
    for (bool gdpr : {false, true}) {
        bridge->gdprRequired = gdpr;
        Enter();
        ASSERT_TRUE(Settled());
        ASSERT_TRUE(Tap(Home()->settingButton.get()));
        auto* s = dynamic_cast<Types::Setting*>(Top());
        ASSERT_TRUE(s);
        EXPECT_EQ(s->likeText->text(), "Review");
        EXPECT_EQ(s->privacyText->text(), "Privacy policy");
        EXPECT_EQ(s->gdprSettingText->text(), "GDPR");
        // The entry is hidden through its root object, and its text is set even when it cannot be
        // seen. Whether it shows is up to the platform bridge.
        EXPECT_EQ(s->GdprSettingButtonRoot->activeSelf(), gdpr);
        ASSERT_TRUE(Press(s->privacyButton.get()));
        EXPECT_EQ(bridge->webViews.back(), "https://terms.example/privacy");
        if (gdpr) {
            ASSERT_TRUE(Press(s->gdprSettingButton.get()));
            EXPECT_EQ(bridge->gdprSettings, 1);
        }
        // Rating 5 from the settings: the store, and the settings popup back on top.
        ASSERT_TRUE(Press(s->likeButton.get()));
        auto* star = dynamic_cast<Morvo::Module::Popup::ReviewStar*>(Top());
        ASSERT_TRUE(star);
        // The settings popup is switched off but not destroyed while the stars are open, so the
        // pointer stays valid and can be compared with the top popup afterwards.
        EXPECT_FALSE(s->gameObject()->activeSelf());
        ASSERT_TRUE(Press(star->startButtons[4].get()));
        h.RunFor(0.5);
        EXPECT_EQ(Top(), s);
        EXPECT_TRUE(s->gameObject()->activeSelf());
        // The high rating stored the review as sent. Removing that lets the second round press the
        // same entry from the same starting point.
        PlayerPrefs::DeleteKey(HomeScene::REVIEW_SENT_KEY);
        Leave();
    }
}

TEST_F(HomeTest, LateReviewAnswerClosesOnlyTheSettingsPopup) {
    server.Route("POST", ServerManager::kReviewPath, [](const engine::testing::HttpRecord&) {
        engine::testing::HttpReply r = Reply(200, R"({"success":"true","data":"ok"})", "application/json");
        // The answer takes 0.3 seconds, which leaves time to open another popup between sending
        // the text and hearing back.
        r.delaySeconds = 0.3;
        return r;
    });
    Enter();
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Tap(Home()->settingButton.get()));
    auto* s = dynamic_cast<Types::Setting*>(Top());
    ASSERT_TRUE(s);
    ASSERT_TRUE(Press(s->likeButton.get()));
    auto* star = dynamic_cast<Morvo::Module::Popup::ReviewStar*>(Top());
    ASSERT_TRUE(Press(star->startButtons[0].get()));
    auto* input = dynamic_cast<Morvo::Module::Popup::ReviewInput*>(Top());
    ASSERT_TRUE(input);
    input->contentsInput->SetText("text");
    ASSERT_TRUE(Press(input->confirmButton.get()));
    // Another popup opens over the settings before the answer comes.
    auto* other = PopupManager::Instance()->Extension()->CreateNotificationOrNull("other", "OK", nullptr, -1, false);
    // The first wait ends when the server has the request, the second runs well past the delay, so
    // the answer has been handled by the time of the checks.
    ASSERT_TRUE(h.RunUntil([&] { return server.Count(ServerManager::kReviewPath) == 1; }, 3));
    h.RunFor(2);
    EXPECT_EQ(Top(), other);
    // The settings and the newer popup are both still there. On its return the answer finds
    // something other than the settings on top, and closing the top popup blindly would have
    // removed the wrong one.
    EXPECT_EQ(Stack().size(), 2u);
}

TEST_F(HomeTest, MuteControlsHideThemselvesAndMutePerKind) {
    auto* sound = Morvo::Module::Sound::SoundManager::Instance();
    // Effects are muted before the screen is built, to show that the switches take their first
    // state from the SoundManager. A switch that is on means the kind is heard.
    sound->MuteOnAllEffect();
    Enter();
    // The argument true includes inactive objects. It is needed here because the control has
    // already switched itself off.
    auto* mute = engine::FindObjectOfType<Morvo::Module::CommonScene::Scripts::Home::MuteControl>(true);
    ASSERT_TRUE(mute);
    EXPECT_FALSE(mute->gameObject()->activeSelf());
    EXPECT_TRUE(mute->bgm->isOn());
    EXPECT_FALSE(mute->effect->isOn());
    EXPECT_TRUE(mute->narration->isOn());
    ASSERT_TRUE(Tap(engine::GameObject::Find("SoundButton")->GetComponent<engine::ui::Button>()));
    ASSERT_TRUE(mute->panel->activeSelf());
    EXPECT_TRUE(sound->Extension()->IsPlaying("bgm_home"));
    ASSERT_TRUE(Tap(mute->bgm.get()));
    EXPECT_TRUE(sound->OnMuteBgm());
    ASSERT_TRUE(Tap(mute->effect.get()));
    // Effects began muted, so the same tap that mutes the other two kinds turns this one back on.
    // Each switch flips its own kind only.
    EXPECT_FALSE(sound->OnMuteEffect());
    ASSERT_TRUE(Tap(mute->narration.get()));
    EXPECT_TRUE(sound->OnMuteNarration());
    ASSERT_TRUE(Tap(mute->bgm.get()));
    EXPECT_FALSE(sound->OnMuteBgm());
    // The sound button's picture: crossed out only while all three kinds are muted.
    auto* mark = engine::GameObject::Find("SoundButton")->GetComponent<engine::ui::Image>();
    // At this point music and effects are heard and only the narration is muted, so the picture is
    // not crossed out.
    EXPECT_EQ(mark->sprite()->art, "art/buttons/button_sound_on.png");
    ASSERT_TRUE(Tap(mute->bgm.get()));
    ASSERT_TRUE(Tap(mute->effect.get()));
    // The picture is brought up to date as frames run, so a step is needed between the tap and the
    // check. With music and effects muted again, all three kinds are now off.
    h.Step();
    EXPECT_EQ(mark->sprite()->art, "art/buttons/button_sound_off.png");
    ASSERT_TRUE(Tap(mute->narration.get()));
    h.Step();
    EXPECT_EQ(mark->sprite()->art, "art/buttons/button_sound_on.png");
}

// The home screen at the shapes of phones and tablets: the canvas shows the 1280 x 720 design box
// whole (matching the width under 16:9, the height from 16:9 on), so it neither runs off a 4:3
// screen nor shrinks on a wide one; the corner buttons sit in the top right corner and the side
// panel on the left edge; every control, the open mute panel's switches included, is on screen
// and every label fits its box.
TEST_F(HomeTest, EveryControlIsOnScreenAndTheDesignBoxFitsAtEachShape) {
    using Zaridar::ScreenLayout::Element;
    struct Shape {
        const char* name;
        int width, height;
    } shapes[] = {{"4:3", 960, 720}, {"16:10", 1152, 720}, {"16:9", 1280, 720}, {"19.5:9", 1560, 720}};
    init["data"]["init"]["use_mores"] = {{"youtube", 0}, {"home_apps", 0}, {"more_apps", 1}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        const float w = static_cast<float>(s.width), hgt = static_cast<float>(s.height);
        // The size is set before entering so that the home screen is laid out for this shape from
        // its first frame.
        engine::Screen::SetResolution(s.width, s.height);
        Enter();
        ASSERT_TRUE(Settled());
        // The switches of the mute panel are controls only while it is open, so it is opened
        // before the elements are collected.
        ASSERT_TRUE(Tap(engine::GameObject::Find("SoundButton")->GetComponent<engine::ui::Button>()));
        h.Step();
        auto all = Zaridar::ScreenLayout::Collect();
        // Finds a control by the end of its path, so the names work wherever the canvas sits in
        // the tree. The result points into the collected list, which must stay unchanged while it
        // is used.
        auto find = [&](const std::string& tail) -> const Element* {
            for (const Element& e : all)
                if (e.kind == Element::Kind::Control && e.path.size() >= tail.size() &&
                    e.path.compare(e.path.size() - tail.size(), tail.size(), tail) == 0)
                    return &e;
            return nullptr;
        };
        for (const char* name : {"PlayButton", "SettingButton", "SoundButton", "BackButton", "SideAds/MoreApp",
                                 "Bgm/Box", "Effect/Box", "Narration/Box"})
            EXPECT_NE(find(name), nullptr) << name << " is not among the controls";
        // Each element off the screen is reported on its own with its place and size, so one run
        // names all the misplaced ones.
        for (const Element& e : Zaridar::ScreenLayout::Outside(all, w, hgt))
            ADD_FAILURE() << e.path << " at (" << e.rect.x << ", " << e.rect.y << ") " << e.rect.width << " x "
                          << e.rect.height << " is off the " << s.width << " x " << s.height << " screen";
        for (const Element& e : all)
            if (e.kind == Element::Kind::Label) { EXPECT_TRUE(e.fits) << e.path << " \"" << e.text << "\" overflows"; }
        // One design pixel is this many screen pixels: the design box's width or height fills
        // the screen, whichever keeps all of it on screen.
        const float k = std::min(w / 1280.0f, hgt / 720.0f);
        // At 960 x 720 the factor is the smaller of 0.75 and 1, so the button is 72 wide with its
        // right edge at 943.5 and its top at 711. At 1560 x 720 it is 1: 96 wide, right edge at
        // 1538. A missing button was already reported above.
        if (const Element* setting = find("SettingButton")) {
            EXPECT_NEAR(setting->rect.width, 96 * k, 1.0f);
            EXPECT_NEAR(setting->rect.xMax(), w - 22 * k, 1.0f) << "the settings button keeps to the right edge";
            EXPECT_NEAR(setting->rect.yMax(), hgt - 12 * k, 1.0f) << "and to the top edge";
        }
        if (const Element* more = find("SideAds/MoreApp")) { EXPECT_NEAR(more->rect.center().x, 85 * k, 1.0f); }
        Leave();
    }
}

// Popups open over the home screen take the presses where they are drawn, the home screen's
// buttons under them none.
TEST_F(HomeTest, APopupOverTheHomeScreenTakesThePressesOverItsButtons) {
    Enter();
    ASSERT_TRUE(Settled());
    auto* popup = PopupManager::Instance()->Extension()->CreateNotificationOrNull("over", "OK", nullptr, -1, false);
    ASSERT_TRUE(popup);
    // The popup needs a frame to be laid out before rays can hit it.
    h.Step();
    for (const char* name : {"PlayButton", "SettingButton", "SoundButton"}) {
        engine::Vector2 at;
        ASSERT_TRUE(engine::testing::InputDriver::UIScreenPoint(PathOf(engine::GameObject::Find(name)), at));
        // Asks what a press at the middle of the covered button would hit. The first hit is the
        // one that receives it.
        auto hits = engine::ui::EventSystem::current()->RaycastAll(at);
        ASSERT_FALSE(hits.empty());
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // path begins with the PopupManager and the hit belongs to the popup.
        EXPECT_NE(PathOf(hits.front().gameObject.get()).rfind("PopupManager/", 0), std::string::npos)
            << name << ": the press goes to " << PathOf(hits.front().gameObject.get());
    }
}

}  // namespace
}  // namespace shell_test
