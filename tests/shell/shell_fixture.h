/*
 * Prepares a full run of the shell inside one process and gives tests the means to steer and
 * observe it. SetUp registers the scenes, points the settings at a local HTTP server, installs the
 * bridge and waits for analytics. A test then edits init, initStatus or the bridge's answers and
 * loads a scene, in that order, since the scene asks for them as it runs. What happened is read
 * back from the bridge's records, the analytics names and the popup stack. HoldInitReply serves
 * scenes opened without the splash before them.
 */
#pragma once
// The shell's scenes driven headless: a scripted native part, a loopback game server with
// fixture replies, the language bundles of the build, and the popups found on the stack.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/settings.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/http_server.h"
#include "engine/testing/input_driver.h"
#include "game/hub/hub_scene.h"
#include "modules/popup/popup_base.h"
#include "modules/popup/popup_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/native/dummy_native_manager.h"
#include "services/native/native_manager.h"
#include "services/server/server_manager.h"
#include "shell/shell_scenes.h"

namespace shell_test {

using Morvo::Module::Popup::PopupBase;
using Morvo::Module::Popup::PopupManager;
using Morvo::Module::Server::ServerManager;

// The native part as a test scripts it: answers set by the test, calls recorded; the intro
// video's end comes only when the test reports it.
class ScriptedBridge : public Morvo::Module::Native::DummyNativeManager {
public:
    // These defaults hold nothing up: no consent form, no GDPR setting, and a version code of 0
    // that is not below the init reply's force_code of 0.
    bool consentForm = false;
    bool gdprRequired = false;
    int versionCode = 0;
    int introRequests = 0;
    int gdprSettings = 0;
    std::vector<std::string> webViews, appPages;
    // SetLocalPush fills this by position, and the first three fields are all strings, so a
    // changed order would still compile and mix them up.
    struct Push {
        std::string key, title, text;
        float duration, renew;
        bool test;
    };
    std::vector<Push> pushes;

    int GetVersionCode() override { return versionCode; }
    bool IsShowConsentForm() override { return consentForm; }
    bool IsGdprSettingRequired() override { return gdprRequired; }
    void GdprSetting() override { ++gdprSettings; }
    void ShowIntroVideo() override { ++introRequests; }
    void OpenWebView(const std::string& url) override { webViews.push_back(url); }
    void ShowAppPage(const std::string& id) override { appPages.push_back(id); }
    void SetLocalPush(const std::string& key, const std::string& title, const std::string& contents, float duration,
                      float renew, bool test) override {
        pushes.push_back({key, title, contents, duration, renew, test});
    }
    void ReportIntroVideoEnd() { introVideoEvent.Invoke(); }
};

// A fixture reply (the headers and the timing switches keep their defaults).
inline engine::testing::HttpReply Reply(int status, std::string body, std::string type = "text/plain") {
    engine::testing::HttpReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(type);
    return r;
}

inline std::string BuildDir() {
    // An unset variable gives a path relative to the working directory, so the tests then have to
    // start where build/dev can be found.
    const char* b = std::getenv("ZARIDAR_BUILD");
    return b ? b : "build/dev";
}

// An init reply with everything the shell reads, as the fixture's starting point.
inline nlohmann::json InitReply() {
    // The starting values trigger none of the splash's stops: maintenance, force_code and
    // personalInfoGet are 0 and localpush is empty. A test switches on just the part it needs.
    return nlohmann::json::parse(R"({"success":"true","data":{
        "service_url":"https://terms.example/service","privacy_url":"https://terms.example/privacy",
        "time":1700000000000,
        "init":{"force_version":"0.0.1","force_code":0,"use_popup":0,"reset_popup":1,
                "store_link":"market://details?id=com.morvo.zaridar",
                "use_mores":{"youtube":0,"home_apps":0,"more_apps":0},
                "maintenance":0,"maintenance_info":{"start_date":0,"end_date":0},
                "notice_info":{"tbl_key":"","text":"","interval":0},"event_info":[]},
        "apps":[],"popup":[],"youtube":{"link":"","img":""},"localpush":[],"personalInfoGet":0}})");
}

class ShellTest : public engine::testing::EngineTest {
protected:
    engine::testing::HttpServer server;
    engine::testing::InputDriver input{h};
    ScriptedBridge* bridge = nullptr;
    nlohmann::json init = InitReply();
    int initStatus = 200;

    void SetUp() override {
        Morvo::Module::CommonScene::RegisterShellScenes();
        Zaridar::RegisterHubScenes();
        // Debug mode goes with the dev endpoint and the local bundles set below. A test of a
        // release build turns it off and sets the production endpoint itself.
        engine::Application::isDebugBuild = true;
        engine::Application::streamingAssetsPath = BuildDir() + "/streaming";
        engine::Settings::Set("server.dev_endpoint", server.Url(""));
        engine::Settings::Set("connectivity.probe_urls", nlohmann::json::array({server.Url("/probe/ok")}));
        server.Route("GET", "/probe/ok", Reply(200, "ok"));
        // The reply is built per request from the members, so edits to init or initStatus made
        // after SetUp still count.
        server.Route("POST", ServerManager::kInitPath, [this](const engine::testing::HttpRecord&) {
            return Reply(initStatus, init.dump(), "application/json");
        });
        const std::string ok = R"({"success":"true","data":"ok"})";
        for (const char* path : {ServerManager::kShowPath, ServerManager::kClickPath, ServerManager::kEventPath,
                                 ServerManager::kReviewPath})
            server.Route("POST", path, Reply(200, ok, "application/json"));
        engine::GameObject* go = engine::GameObject::Create("AndroidManager");
        // Without this the first scene load would destroy the object and leave the bridge pointer
        // dangling.
        engine::Object::DontDestroyOnLoad(go);
        bridge = go->AddComponent<ScriptedBridge>();
        Morvo::Module::Native::NativeManager::Install(bridge, bridge);
        AnalyticsManager::Instance()->Init();
        // A failed assertion here makes gtest skip the test body, so no test runs without
        // analytics to record its entries.
        ASSERT_TRUE(h.RunUntil([] { return AnalyticsManager::Instance()->available(); }, 2));
    }
    // The flag is static and outlives the fixture, so it is put back for whatever runs next.
    void TearDown() override { engine::Application::isDebugBuild = false; }

    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        // The prefix has 11 characters, so game_entry_splash comes out as splash; other names are
        // dropped and the recorded order is kept.
        for (auto& n : engine::testing::AnalyticsRecorder::Current().Names())
            if (n.rfind("game_entry_", 0) == 0) out.push_back(n.substr(11));
        return out;
    }
    static std::vector<PopupBase*> Stack() { return PopupManager::Instance()->Stack(); }
    // The last popup on the stack is the top one. An empty stack gives null, which the tests'
    // dynamic_cast passes on as null.
    static PopupBase* Top() {
        auto s = Stack();
        return s.empty() ? nullptr : s.back();
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
    // Walks up the parents and puts each name in front, so a button Ok under Panel under Root
    // gives Root/Panel/Ok.
    static std::string PathOf(engine::GameObject* go) {
        std::string p = go->name;
        for (auto* g = go->parentObject(); g; g = g->parentObject()) p = g->name + "/" + p;
        return p;
    }
    // Runs one frame before tapping, so each tap also moves game time on. A null component gives
    // false instead of a crash.
    bool Tap(engine::Component* c) {
        h.Step();
        return c && input.TapUI(PathOf(c->gameObject()));
    }
    // Stores the init reply as the splash would have.
    void HoldInitReply(bool fromCache = false) {
        auto* s = ServerManager::Instance();
        // Takes a copy of init as it is now; later edits to init do not reach the stored reply
        // unless this is called again.
        s->initResponse = Morvo::Module::Server::ParseRecord<Morvo::Module::Server::InitResponse>(init.dump());
        s->isUseLocalData = fromCache;
    }
};

}  // namespace shell_test
