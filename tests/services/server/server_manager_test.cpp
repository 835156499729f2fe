// The game-server client against the local game server: replies, fallbacks, forms and cache.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/testing/http_server.h"
#include "services/server/sample_scene.h"
#include "services/server/server_manager.h"
#include "services/web_image/file_store.h"
#include "tests/services/devserver_fixture.h"

namespace {

using Morvo::Module::Server::InitResponse;
using Morvo::Module::Server::LogResponse;
using Morvo::Module::Server::MoreAppResponse;
using Morvo::Module::Server::ReviewResponse;
using Morvo::Module::Server::ServerManager;
using Form = std::vector<std::pair<std::string, std::string>>;

// Drives the shared ServerManager against a local HTTP server and checks the replies, the stored
// or built-in answers used when a request fails, the posted forms and the cache files. Init() and
// Await() each start a request, step the harness until the callback comes or a limit of 12 runs
// out, and return what arrived, so a test must check the arrival flag before it reads anything
// into a null reply. The server's fail mode, the endpoint settings and the engine::Application
// statics decide which path a request takes. Replies cached by one request can answer a later one,
// so the order of calls inside a test matters.
class ServerManagerTest : public services_test::DevServerTest {
protected:
    ServerManager* sm() { return ServerManager::Instance(); }

    // Sends the init request and steps until it answers; the answer and whether it came.
    struct Answer {
        bool came = false;
        std::shared_ptr<InitResponse> reply;
        // Engine time from sending to the callback. It stays 0 when no answer came, so it means
        // nothing unless came is true.
        float at = 0;
    };
    Answer Init() {
        // The callback shares ownership of this state, so an answer that arrives after RunUntil
        // has given up still writes to live memory and not to a finished stack frame.
        auto a = std::make_shared<Answer>();
        float start = engine::Time::time;
        sm()->InitRequest([a, start](std::shared_ptr<InitResponse> r) {
            EXPECT_FALSE(a->came) << "called back twice";
            a->came = true;
            a->reply = r;
            a->at = engine::Time::time - start;
        });
        h.RunUntil([a] { return a->came; }, 12);
        return *a;
    }
    // T cannot be deduced from the callable, so callers name it. send gets the callback and must
    // start one request with it. The result {true, null} is an answered failure, while {false,
    // null} means that nothing came within the limit.
    template <typename T, typename Send>
    std::pair<bool, std::shared_ptr<T>> Await(Send send) {
        auto came = std::make_shared<bool>(false);
        // The outer pointer keeps the slot alive for the callback; the inner one is the reply
        // itself and may be null.
        auto out = std::make_shared<std::shared_ptr<T>>();
        send([came, out](std::shared_ptr<T> r) {
            *came = true;
            *out = r;
        });
        h.RunUntil([came] { return *came; }, 12);
        return {*came, *out};
    }
    std::string CacheFile(const std::string& name) { return ServerManager::CacheFilePath(name); }
    // Port 1 on the loopback address is expected to have no listener, so requests fail to connect
    // while the devserver itself keeps running.
    void Down() { engine::Settings::Set("server.dev_endpoint", "http://127.0.0.1:1"); }
};

TEST_F(ServerManagerTest, OfflineFirstRunUsesTheBuiltInReplyInTheDeviceLanguageAndSeedsTheCache) {
    struct Case {
        engine::SystemLanguage lang;
        std::string appName;
    };
    const Case cases[] = {{engine::SystemLanguage::English, "Zaridar"},
                          {engine::SystemLanguage::Japanese, "Zaridar"},
                          {engine::SystemLanguage::Korean, "\xEC\x9E\x90\xEB\xA6\xAC\xEB\x8B\xA4\xEB\xA5\xB4"}};
    Down();
    for (const auto& c : cases) {
        // A fallback answer seeds this file, so without the removal the second language could be
        // answered from the reply stored for the first.
        std::filesystem::remove(CacheFile("init"));
        engine::Application::systemLanguage = c.lang;
        auto a = Init();
        ASSERT_TRUE(a.came);
        ASSERT_TRUE(a.reply);
        // Only an upper bound: a refused connection may fail at once, but the answer must not come
        // later than the five-second time-out plus some slack.
        EXPECT_LE(a.at, 5.5f);
        EXPECT_EQ(a.reply->success, "true");
        ASSERT_EQ(a.reply->data.apps.size(), 1u);
        EXPECT_EQ(a.reply->data.apps[0].ad_name, c.appName);
        EXPECT_TRUE(sm()->isUseLocalData);
        // This compares pointers, so the manager must keep the very object it gave to the callback
        // and not an equal copy.
        EXPECT_EQ(sm()->initResponse, a.reply);
        EXPECT_TRUE(std::filesystem::exists(CacheFile("init")));
    }
}

TEST_F(ServerManagerTest, SuccessIsCachedRawAndATimeOutAnswersFromThatCacheAfterFiveSeconds) {
    // This request has to succeed first, because it writes the cache file that the timed-out
    // request below is answered from.
    auto ok = Init();
    ASSERT_TRUE(ok.reply);
    EXPECT_FALSE(sm()->isUseLocalData);
    auto raw = FileStore::Read(CacheFile("init"));
    ASSERT_TRUE(raw);
    // A URL with this server's own base address comes from the live reply, which makes it a usable
    // mark for telling cached data from built-in data.
    EXPECT_NE(raw->find(server->baseUrl() + "/images/app1.png"), std::string::npos);

    server->SetFailMode(devserver::FailMode::Timeout);
    auto late = Init();
    ASSERT_TRUE(late.came);
    ASSERT_TRUE(late.reply);
    // The lower bound shows that the request really waited for the time-out instead of failing
    // early; the margins around 5 leave room for the step size.
    EXPECT_GE(late.at, 4.9f);
    EXPECT_LE(late.at, 5.5f);
    EXPECT_EQ(late.reply->data.apps[0].img_url, server->baseUrl() + "/images/app1.png") << "cached, not built-in";
    EXPECT_TRUE(sm()->isUseLocalData);
    EXPECT_TRUE(h.HasLogContaining("<color=red>Error :</color> "));
}

TEST_F(ServerManagerTest, ErrorAndBadBodies) {
    struct Case {
        devserver::FailMode mode;
        bool fallback;  // false: null, no fallback
    };
    // AppNotFound is a definite answer and gives null, whereas server errors and unparsable bodies
    // count as failures and are covered by the fallback.
    const Case cases[] = {{devserver::FailMode::AppNotFound, false},
                          {devserver::FailMode::Http500, true},
                          {devserver::FailMode::Empty500, true},
                          {devserver::FailMode::Malformed, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(devserver::FailModeName(c.mode));
        server->SetFailMode(c.mode);
        auto a = Init();
        ASSERT_TRUE(a.came);
        EXPECT_EQ(static_cast<bool>(a.reply), c.fallback);
        // For AppNotFound both sides must be null, so the stored reply follows the answer even
        // when there is none.
        EXPECT_EQ(sm()->initResponse, a.reply);
        if (a.reply) { EXPECT_EQ(a.reply->success, "true"); }
    }
    // A malformed success reply is not kept: the cache still holds a readable reply.
    auto cached = FileStore::Read(CacheFile("init"));
    // No mode above delivers a good reply, so the file is expected from the fallback, which seeds
    // the cache as in the offline test.
    ASSERT_TRUE(cached);
    EXPECT_TRUE(engine::JsonUtility::ParseTree(*cached).has_value());
}

TEST_F(ServerManagerTest, ReviewAndLogsGiveNullOnFailureAndKeepNoFile) {
    // Each lambda leaves only the callback open, so Await can supply its own and the same request
    // can run both before and after the fail mode changes.
    auto review = [&](auto cb) { sm()->ReviewRequest(5, "good", cb); };
    auto show = [&](auto cb) { sm()->LogShowRequest(1, 0, 0, 0, "com.x", cb); };
    auto click = [&](auto cb) { sm()->LogClickRequest(0, 1, 0, 0, "com.x", cb); };
    auto event = [&](auto cb) { sm()->LogEventRequest("ev", "show", cb); };

    auto ok = Await<ReviewResponse>(review);
    ASSERT_TRUE(ok.second);
    EXPECT_EQ(ok.second->data, "review saved");
    EXPECT_TRUE(Await<LogResponse>(event).second);
    EXPECT_FALSE(sm()->isUseLocalData);

    server->SetFailMode(devserver::FailMode::Http500);
    auto r = Await<ReviewResponse>(review);
    EXPECT_TRUE(r.first);
    EXPECT_FALSE(r.second);
    auto shown = Await<LogResponse>(show);
    EXPECT_TRUE(shown.first);
    EXPECT_FALSE(shown.second);
    auto clicked = Await<LogResponse>(click);
    EXPECT_TRUE(clicked.first);
    EXPECT_FALSE(clicked.second);
    // The flag is set by these failures too, although their callers get null, so true does not
    // mean that a stored reply was delivered.
    EXPECT_TRUE(sm()->isUseLocalData);
    // No init or more_app request runs in this test, so a server_data_ file found here would come
    // from a review or log request, successful or failed.
    for (auto& e : std::filesystem::directory_iterator(engine::Application::persistentDataPath))
        EXPECT_EQ(e.path().filename().string().find("server_data_"), std::string::npos) << e.path();
}

TEST_F(ServerManagerTest, FormsCarryTheirFieldsInOrderToTheBuildsEndpoint) {
    sm()->VersionCode = 42;
    // Set before the first request, since the language goes into the forms as the enum's name in
    // lower case.
    engine::Application::systemLanguage = engine::SystemLanguage::ChineseSimplified;
    Init();
    auto init = server->LastHit(devserver::DevServer::kInitPath);
    ASSERT_TRUE(init);
    // Form is a vector of pairs, so this equality covers the order and number of the fields as
    // well as their names and values.
    EXPECT_EQ(init->form, (Form{{"package_name", "test.morvo.app"},
                                {"os", "android"},
                                {"language", "chinesesimplified"},
                                {"version", engine::Application::version},
                                {"code", "42"}}));

    Await<MoreAppResponse>([&](auto cb) { sm()->MoreAppRequest(12, cb); });
    auto more = server->LastHit(devserver::DevServer::kMoreAppPath);
    ASSERT_TRUE(more);
    ASSERT_EQ(more->form.size(), 7u);
    // The two paging fields follow five others. The overload without a key asks for the first page
    // by sending last_key "0".
    EXPECT_EQ(more->form[5], (std::pair<std::string, std::string>{"count", "12"}));
    EXPECT_EQ(more->form[6], (std::pair<std::string, std::string>{"last_key", "0"}));
    // This value is the key of the following page; the paging test below passes "2" back to fetch
    // it.
    EXPECT_EQ(sm()->moreAppResponse->data.last_key, "2");

    Await<LogResponse>([&](auto cb) { sm()->LogShowRequest(1, 0, 1, 0, "com.p", cb); });
    // The log forms name their fields package and country where the init form has package_name and
    // language. The four numbers 1, 0, 1, 0 must land in home, list, banner and popup in that
    // order.
    EXPECT_EQ(server->LastHit(devserver::DevServer::kShowPath)->form, (Form{{"package", "test.morvo.app"},
                                                                            {"os", "android"},
                                                                            {"country", "chinesesimplified"},
                                                                            {"home", "1"},
                                                                            {"list", "0"},
                                                                            {"banner", "1"},
                                                                            {"popup", "0"},
                                                                            {"popup_package", "com.p"}}));
    Await<LogResponse>([&](auto cb) { sm()->LogEventRequest("sale", "click", cb); });
    EXPECT_EQ(server->LastHit(devserver::DevServer::kEventPath)->form, (Form{{"package", "test.morvo.app"},
                                                                             {"os", "android"},
                                                                             {"country", "chinesesimplified"},
                                                                             {"event_name", "sale"},
                                                                             {"type", "click"}}));

    // A release build speaks to the production endpoint with the real identifier.
    engine::Application::isDebugBuild = false;
    engine::Settings::Set("server.production_endpoint", server->baseUrl());
    // Without this, LastHit could return the init request from the start of the test, and the
    // identifier check would look at the debug build's form.
    server->ClearHits();
    Init();
    auto rel = server->LastHit(devserver::DevServer::kInitPath);
    ASSERT_TRUE(rel);
    EXPECT_EQ(rel->form[0].second, engine::Application::identifier);
}

TEST_F(ServerManagerTest, ReviewAndClickFormsAppendTheirFieldsInOrder) {
    sm()->VersionCode = 7;
    // The ampersand is there for the form encoding: sent unescaped it would split the text into
    // two fields, and the comparison below would fail.
    Await<ReviewResponse>([&](auto cb) { sm()->ReviewRequest(4, "nice & clean", cb); });
    auto review = server->LastHit(devserver::DevServer::kReviewPath);
    ASSERT_TRUE(review);
    EXPECT_EQ(review->form, (Form{{"package_name", "test.morvo.app"},
                                  {"os", "android"},
                                  {"language", sm()->Language()},
                                  {"version", engine::Application::version},
                                  {"code", "7"},
                                  {"rate_count", "4"},
                                  {"text", "nice & clean"}}));
    // Only the second number is 1, so a swap of list with home, banner or popup would show. The
    // last field is click_package here, not popup_package as in the show log.
    Await<LogResponse>([&](auto cb) { sm()->LogClickRequest(0, 1, 0, 0, "com.c", cb); });
    auto click = server->LastHit(devserver::DevServer::kClickPath);
    ASSERT_TRUE(click);
    EXPECT_EQ(click->form, (Form{{"package", "test.morvo.app"},
                                 {"os", "android"},
                                 {"country", sm()->Language()},
                                 {"home", "0"},
                                 {"list", "1"},
                                 {"banner", "0"},
                                 {"popup", "0"},
                                 {"click_package", "com.c"}}));
}

TEST_F(ServerManagerTest, DefaultEndpointsAreSettingsWithAnHttpsProduction) {
    // rfind with position 0 can match only at index 0, which makes it a starts-with test. It runs
    // before the setting is replaced below, so it sees the default.
    EXPECT_EQ(ServerManager::REAL_SERVER().rfind("https://", 0), 0u);
    engine::Settings::Set("server.production_endpoint", "https://prod.example:2021");
    engine::Application::isDebugBuild = false;
    EXPECT_EQ(sm()->SERVER(), "https://prod.example:2021");
}

TEST_F(ServerManagerTest, ShowLogGatesRequestAndReplyLines) {
    // The quiet run has to come first: once ShowLog has produced these lines, the checks for their
    // absence could no longer pass on the same log.
    Init();
    EXPECT_FALSE(h.HasLogContaining("<color=blue>Request :</color>"));
    EXPECT_FALSE(h.HasLogContaining("<color=green>Response :</color>"));
    sm()->ShowLog = true;
    Init();
    // The request line holds the full URL, then a line break and the form as key=value pairs
    // joined by "&".
    EXPECT_TRUE(h.HasLogContaining("<color=blue>Request :</color> url:" + server->baseUrl() + ServerManager::kInitPath +
                                   "\npackage_name=test.morvo.app&os=android"));
    EXPECT_TRUE(h.HasLogContaining("<color=green>Response :</color> {\"success\":\"true\""));
}

TEST_F(ServerManagerTest, CurrentTimeMSRunsOnFromTheServerTime) {
    auto a = Init();
    ASSERT_TRUE(a.reply);
    const int64_t serverTime = a.reply->data.time;
    // The engine time that belongs to serverTime. The clock is the server's time plus the engine
    // time passed since then, so 2.5 seconds later it reads about 2500 ms more.
    float at = sm()->_initTime;
    h.RunFor(2.5);
    // Repeats the float subtraction, scaling and truncation in the same order so that exact
    // equality can hold. The check after it is independent of that formula and allows 40 ms
    // because time advances in steps.
    EXPECT_EQ(sm()->CurrentTimeMS(), serverTime + static_cast<int64_t>((engine::Time::time - at) * 1000.0f));
    EXPECT_NEAR(static_cast<double>(sm()->CurrentTimeMS() - serverTime), 2500.0, 40.0);
}

TEST_F(ServerManagerTest, UnreadableCacheFilesGiveTheBuiltInReply) {
    Down();
    // An empty file, JSON cut off in the middle, text that is not JSON, and valid JSON whose root
    // is an array must all be treated alike.
    const std::string bodies[] = {"", "{\"success\":\"tr", "<html>oops</html>", "[1,2]"};
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        // The temporary stream is closed at the end of the statement, so the body is written out
        // before Init() reads the file.
        std::ofstream(CacheFile("init"), std::ios::trunc) << body;
        // Cleared in each round, or the first round's message would satisfy the log check for all
        // later bodies.
        h.ClearLog();
        auto a = Init();
        ASSERT_TRUE(a.reply);
        EXPECT_EQ(a.reply->data.apps.at(0).tbl_key, "builtin");
        EXPECT_TRUE(h.HasLogContaining("cache file is unreadable"));
    }
}

TEST_F(ServerManagerTest, MoreAppCacheHoldsTheLastPageAndAnswersEveryFailedPage) {
    Await<MoreAppResponse>([&](auto cb) { sm()->MoreAppRequest(10, cb); });
    // The key is the last_key of the first page. This reply goes into the same cache file and
    // replaces the first page there.
    Await<MoreAppResponse>([&](auto cb) { sm()->MoreAppRequest(10, "2", cb); });
    server->SetFailMode(devserver::FailMode::Http500);
    // This asks for the first page but gets the second, recognised by app "a3": the file is not
    // kept per key, so whichever page was stored last answers.
    auto r = Await<MoreAppResponse>([&](auto cb) { sm()->MoreAppRequest(10, cb); });
    ASSERT_TRUE(r.second);
    EXPECT_EQ(r.second->data.last_key, "");
    EXPECT_EQ(r.second->data.apps.at(0).tbl_key, "a3");
    EXPECT_EQ(sm()->moreAppResponse, r.second);
}

// Replies with status 200 that are no complete answer reach the caller once and leave the good
// cached reply in place for the next offline start.
TEST_F(ServerManagerTest, OnlyCompleteSuccessfulRepliesReplaceTheCache) {
    engine::testing::HttpServer scripted;
    std::string body;
    // The handler reads body through a reference at each request, so assigning body in the loop
    // changes the next reply without registering the route again.
    scripted.Route("POST", ServerManager::kInitPath, [&](const engine::testing::HttpRecord&) {
        engine::testing::HttpReply r;
        r.body = body;
        r.contentType = "application/json";
        return r;
    });
    ASSERT_TRUE(Init().reply);  // the devserver's good reply is cached
    const auto good = FileStore::Read(CacheFile("init"));
    ASSERT_TRUE(good);
    // The endpoint is switched only after the cache is filled. The cached reply still carries the
    // devserver's image URLs, which is how the loop recognises it.
    engine::Settings::Set("server.dev_endpoint", scripted.Url(""));

    struct Case {
        const char* body;
        // The field counts only as a string: the JSON boolean true does not reach the caller as
        // "true". The array is valid JSON too, but its root is no object, so it is handled as a
        // failure and answered from the cache.
        const char* success;  // what the caller sees; nullptr: the cached reply
    } cases[] = {
        {"{}", ""},
        {R"({"success":"false","data":{"init":{}}})", "false"},
        {R"({"success":"false","data":"request failed"})", "false"},
        {R"({"success":true,"data":{"init":{}}})", ""},
        {R"({"success":"true"})", "true"},
        {R"({"success":"true","data":"maintenance"})", "true"},
        {R"({"success":"true","data":{"apps":[]}})", "true"},
        {R"({"success":"true","data":{"init":"none"}})", "true"},
        {"[1,2]", nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.body);
        body = c.body;
        auto a = Init();
        ASSERT_TRUE(a.came);
        ASSERT_TRUE(a.reply);
        if (c.success) {
            EXPECT_EQ(a.reply->success, c.success);
        } else {
            EXPECT_EQ(a.reply->data.apps.at(0).img_url, server->baseUrl() + "/images/app1.png");
        }
        // Checked after every row against the text read at the start, so a rewritten file fails
        // and so does a deleted one.
        EXPECT_EQ(FileStore::Read(CacheFile("init")), good);
    }

    // A complete answer does replace it.
    body = R"({"success":"true","data":{"time":5,"init":{"version":"2.0.0"},"apps":[]}})";
    // Unlike the rows with success "true" above, this body has an object under data.init; a
    // success flag alone is not enough to be stored.
    ASSERT_TRUE(Init().reply);
    // The file must equal the body byte for byte, so the reply is stored as received and not
    // serialized again.
    EXPECT_EQ(FileStore::Read(CacheFile("init")), body);
}

TEST_F(ServerManagerTest, RepliesOverTheEndpointsLimitAreRefusedBeforeParsing) {
    engine::testing::HttpServer scripted;
    // The filler is 3 * 1048576 = 3145728 characters inside well-formed JSON, so size is the only
    // ground for refusing this reply.
    std::string big = R"({"success":"true","data":{"time":9,"init":{},"apps":[],"service_url":")" +
                      std::string(3u << 20, 'x') + "\"}}";
    auto json = [](std::string body) {
        engine::testing::HttpReply r;
        r.body = std::move(body);
        r.contentType = "application/json";
        return r;
    };
    scripted.Route("POST", ServerManager::kInitPath, json(big));
    // A small, valid page whose key "k" marks it: seeing "k" later would mean that the live reply
    // was accepted.
    scripted.Route("POST", ServerManager::kMoreAppPath,
                   json(R"({"success":"true","data":{"last_key":"k","apps":[{"tbl_key":"fresh"}]}})"));
    ASSERT_TRUE(Init().reply);
    const auto good = FileStore::Read(CacheFile("init"));
    engine::Settings::Set("server.dev_endpoint", scripted.Url(""));
    h.ClearLog();
    auto a = Init();  // 3 MB: over the 2 MB default
    ASSERT_TRUE(a.came);
    ASSERT_TRUE(a.reply);
    EXPECT_NE(a.reply->data.time, 9);  // the cached reply, not the big one
    EXPECT_EQ(FileStore::Read(CacheFile("init")), good);
    EXPECT_TRUE(h.HasLogContaining("Response larger than the limit"));

    // Each endpoint has its own limit.
    engine::Settings::Set("server.max_reply_bytes.more_app", 16);
    // The page is longer than the 16 bytes now allowed for more_app, so it is refused although it
    // is far below the default, and the fallback answers.
    auto page = Await<MoreAppResponse>([&](auto cb) { sm()->MoreAppRequest(10, cb); });
    ASSERT_TRUE(page.first);
    ASSERT_TRUE(page.second);
    EXPECT_NE(page.second->data.last_key, "k");
    // 4u << 20 is 4194304 bytes, above the 3 MB body, so the very reply refused before is now
    // parsed and its time of 9 comes through.
    engine::Settings::Set("server.max_reply_bytes.init", 4u << 20);
    EXPECT_EQ(Init().reply->data.time, 9);
    // No limit was set for review, so the default of 2u << 20 = 2097152 bytes applies, untouched
    // by the two settings above.
    EXPECT_EQ(ServerManager::MaxReplyBytes(scripted.Url(ServerManager::kReviewPath)), 2u << 20);
    // EndpointName takes the last element here, whereas CacheName gives "mobile" for the same URL,
    // so the two are not interchangeable.
    EXPECT_EQ(ServerManager::EndpointName("http://h:1/rpc/mobile/advertise/show"), "show");
}

TEST(ServerCacheName, ThirdElementFromTheEnd) {
    // The trailing slash counts: splitting gives "init", "v2" and an empty last element, so the
    // third from the end is "init".
    EXPECT_EQ(ServerManager::CacheName("http://h:1/rpc/mobile/pimsel/main/init/v2/"), "init");
    EXPECT_EQ(ServerManager::CacheName("http://h:1/rpc/mobile/pimsel/main/more_app/v2/"), "more_app");
    // Without the trailing slash the last three elements are "pimsel", "main" and "review", so the
    // result is not the endpoint's name.
    EXPECT_EQ(ServerManager::CacheName("http://h:1/rpc/mobile/pimsel/main/review"), "pimsel");
    EXPECT_EQ(ServerManager::CacheName("http://h:1/rpc/mobile/advertise/show"), "mobile");
    // Two elements have no third from the end; the result is an empty name and not an out-of-range
    // access.
    EXPECT_EQ(ServerManager::CacheName("a/b"), "");
}

TEST_F(ServerManagerTest, DemoSceneLogsTheInitAnswerAndPagesMoreApps) {
    // The scene is loaded by name below, so it has to be registered first.
    Morvo::Module::Server::RegisterServerScenes();
    h.LoadScene("ServerSampleScene");
    ASSERT_TRUE(h.RunUntil([&] { return h.HasLog("true", engine::LogType::Log); }, 8));
    // Nothing in this test sets the flag, so it is the demo scene that has to turn it on.
    EXPECT_TRUE(sm()->ShowLog);
    auto* demo = engine::FindObjectOfType<Morvo::Module::Server::SampleScene>();
    ASSERT_TRUE(demo);
    demo->StartCoroutine(demo->CMoreAppAll());
    EXPECT_TRUE(h.RunUntil([&] { return h.HasLog("@: 2", engine::LogType::Log); }, 12));

    server->SetFailMode(devserver::FailMode::AppNotFound);
    // Loading the scene again makes it send a new init request, this time under the fail mode
    // whose answer is null.
    h.LoadScene("ServerSampleScene");
    EXPECT_TRUE(h.RunUntil([&] { return h.HasLog("init response == null", engine::LogType::Log); }, 8));
}

TEST_F(ServerManagerTest, DemoPagingThatEndsWithItsSceneIgnoresTheLateAnswer) {
    Morvo::Module::Server::RegisterServerScenes();
    // Gives LoadScene a target without a demo object, so that switching to it removes the one that
    // runs the paging routine.
    engine::SceneManager::RegisterScene("ServerEmpty", [](engine::Scene&) {});
    server->SetFailMode(devserver::FailMode::Timeout);
    h.LoadScene("ServerSampleScene");
    auto* demo = engine::FindObjectOfType<Morvo::Module::Server::SampleScene>();
    ASSERT_TRUE(demo);
    demo->StartCoroutine(demo->CMoreAppAll());
    // A brief run lets the requests start, yet stays far below the five-second time-out, so they
    // are still pending when the scene is replaced. demo must not be used after that.
    h.Step(2);
    h.LoadScene("ServerEmpty");
    // The pending page answers from the fallback after the time-out, into a routine that is gone.
    h.RunFor(6);
    // Shows that a request did time out during the run, so the missing paging line below is not
    // simply a sign that nothing happened.
    EXPECT_TRUE(h.HasLogContaining("<color=red>Error :</color> "));
    EXPECT_FALSE(h.HasLogContaining("@: "));
}

}  // namespace
