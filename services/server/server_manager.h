#pragma once
// The one client of the game server: start-up settings (init), pages of promoted apps
// (more_app), reviews and advertising logs, each a form POST with a JSON reply. Failed init
// and more_app requests are answered from the reply cache or the built-in replies, so the game
// starts offline.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/data/json_utility.h"
#include "engine/net/web_request.h"
#include "engine/net/www_form.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "modules/core/singleton.h"
#include "services/server/server_records.h"

namespace Morvo::Module::Server {

class ServerManager : public Core::PersistentSingleton<ServerManager> {
public:
    template <typename T>
    using Callback = std::function<void(std::shared_ptr<T>)>;

    std::shared_ptr<InitResponse> initResponse;
    std::shared_ptr<MoreAppResponse> moreAppResponse;
    bool ShowLog = false;
    int VersionCode = 0;
    float _initTime = 0;
    bool isUseLocalData = false;

    // Endpoints come from the settings ("server.production_endpoint", "server.dev_endpoint"); the
    // production default speaks https with certificate checks.
    static std::string REAL_SERVER();
    static std::string DEV_SERVER();
    static constexpr const char* kDefaultRealServer = "https://game.morvo.invalid:2021";
    static constexpr const char* kDefaultDevServer = "http://127.0.0.1:8080";

    static constexpr const char* kInitPath = "/rpc/mobile/pimsel/main/init/v2/";
    static constexpr const char* kMoreAppPath = "/rpc/mobile/pimsel/main/more_app/v2/";
    static constexpr const char* kReviewPath = "/rpc/mobile/pimsel/main/review";
    static constexpr const char* kShowPath = "/rpc/mobile/advertise/show";
    static constexpr const char* kClickPath = "/rpc/mobile/advertise/click";
    static constexpr const char* kEventPath = "/rpc/mobile/advertise/event";
    static constexpr int kTimeoutSeconds = 5;

    std::string SERVER() const;
    std::string PackageName() const;
    std::string AppVersion() const;
    std::string OS() const { return "android"; }
    std::string Language() const;
    int64_t CurrentTimeMS() const;

    engine::WWWForm CreateBaseWWWForm() const;
    engine::WWWForm CreateLogBaseWWWForm() const;

    void InitRequest(Callback<Server::InitResponse> callback);
    void MoreAppRequest(int count, Callback<MoreAppResponse> callback);
    void MoreAppRequest(int count, const std::string& lastKey, Callback<MoreAppResponse> callback);
    void ReviewRequest(int rateCount, const std::string& text, Callback<ReviewResponse> callback);
    void LogShowRequest(int home, int list, int banner, int popup, const std::string& popupPackage,
                        Callback<LogResponse> callback);
    void LogClickRequest(int home, int list, int banner, int popup, const std::string& clickPackage,
                         Callback<LogResponse> callback);
    void LogEventRequest(const std::string& eventName, const std::string& type, Callback<LogResponse> callback);

    void DownloadTexture(const std::string& url, std::function<void(std::shared_ptr<engine::Texture2D>)> callback);
    void DownloadSprite(const std::string& url, std::function<void(std::shared_ptr<engine::Sprite>)> callback);

    template <typename T>
    void RequestToServer(const std::string& url, Callback<T> callback) {
        RequestToServer<T>(url, CreateBaseWWWForm(), std::move(callback));
    }
    template <typename T>
    void RequestToServer(const std::string& url, const engine::WWWForm& form, Callback<T> callback) {
        StartCoroutine(CWaitForResponse<T>(url, form, std::move(callback)));
    }

    template <typename T>
    engine::Routine CWaitForResponse(std::string url, engine::WWWForm form, Callback<T> callback);

    // Keeps the raw body of an init or more_app reply, only when it is a complete answer:
    // `success` "true" and the nested records its readers use (init: data.init; more_app:
    // data.apps). Other URLs and other replies are not kept, so a failure never replaces the
    // good reply that the next offline start would use.
    void SaveServerData(const std::string& body, const std::string& url);
    static bool IsCompleteReply(const std::string& body, const std::string& url);
    // Largest reply accepted from the URL's endpoint: the setting "server.max_reply_bytes.<name>"
    // (name: init, more_app, review, show, click, event), else "server.max_reply_bytes", else 2 MB.
    static size_t MaxReplyBytes(const std::string& url);
    static std::string EndpointName(const std::string& url);
    static constexpr size_t kDefaultMaxReplyBytes = 2u * 1024u * 1024u;
    // The cached or built-in reply for an init or more_app URL; null for any other.
    template <typename T>
    std::shared_ptr<T> LoadServerData(const std::string& url) {
        auto text = LoadServerText(url);
        if (!text) return nullptr;
        auto record = ParseRecord<T>(*text);
        if (!record) engine::Debug::LogError("ServerManager: cached reply for " + url + " is unreadable");
        return record;
    }

    // "init" or "more_app" for those paths: the third element from the end of the URL split
    // at "/"; empty when there are fewer than three.
    static std::string CacheName(const std::string& url);
    // Persistent data folder + "/server_data_" + name + ".json".
    static std::string CacheFilePath(const std::string& name);

private:
    // The show and click logs: one form of the four placement counts and a package field.
    void LogPlacementRequest(const char* path, int home, int list, int banner, int popup, const char* packageField,
                             const std::string& package, Callback<LogResponse> callback);
    // Sets isUseLocalData; the cache file's text (seeded from the built-in reply when missing),
    // or nothing for URLs without a cache or when neither is readable.
    std::optional<std::string> LoadServerText(const std::string& url);
    void LogRequest(const std::string& url, const engine::WWWForm& form) const;
    void LogReply(const std::string& body) const;
    // True when an error body says the server does not know this app.
    static bool IsAppNotFound(const std::string& body);
};

template <typename T>
engine::Routine ServerManager::CWaitForResponse(std::string url, engine::WWWForm form, Callback<T> callback) {
    LogRequest(url, form);
    auto req = engine::WebRequest::Post(url, form);
    req->timeout = kTimeoutSeconds;
    // A reply past the endpoint's limit ends the transfer before anything is parsed.
    req->maxResponseBytes = MaxReplyBytes(url);
    co_await req->SendWebRequest();
    if (req->result() == engine::WebRequest::Result::Success) {
        const std::string body = req->text();
        LogReply(body);
        auto record = ParseRecord<T>(body);
        if (record) {
            if (callback) callback(record);
            SaveServerData(body, url);
        } else {
            // A reply the records cannot hold is no answer: every caller waits for exactly one
            // callback, and the cached or built-in reply is at hand. It is not cached either.
            engine::Debug::LogError("<color=red>Error :</color> unreadable reply from " + url);
            if (callback) callback(LoadServerData<T>(url));
        }
        co_return;
    }
    engine::Debug::LogError("<color=red>Error :</color> " + req->error());
    if (IsAppNotFound(req->text())) {
        if (callback) callback(nullptr);
    } else {
        if (callback) callback(LoadServerData<T>(url));
    }
}

}  // namespace Morvo::Module::Server
