/*
 * Builds the form for each server call, sends it through the CWaitForResponse coroutine and keeps
 * the replies needed for an offline start. The public request methods differ only in path, fields
 * and record type; init and more_app also store their latest answer in the manager before the
 * caller's callback runs. The reply helpers work on the raw body and take the cache name from the
 * URL, so the shape of the path constants matters to them. Texture and sprite downloads take
 * another way, through WebTextureCache.
 */
#include "services/server/server_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/storage/settings.h"
#include "services/web_image/file_store.h"
#include "services/web_image/web_texture_cache.h"

namespace Morvo::Module::Server {

std::string ServerManager::REAL_SERVER() {
    return engine::Settings::GetString("server.production_endpoint", kDefaultRealServer);
}

std::string ServerManager::DEV_SERVER() {
    return engine::Settings::GetString("server.dev_endpoint", kDefaultDevServer);
}

std::string ServerManager::SERVER() const { return engine::Application::isDebugBuild ? DEV_SERVER() : REAL_SERVER(); }

std::string ServerManager::PackageName() const {
    // Debug builds report a fixed test package, in step with SERVER, which sends them to the
    // development endpoint.
    return engine::Application::isDebugBuild ? "test.morvo.app" : engine::Application::identifier;
}

std::string ServerManager::AppVersion() const { return engine::Application::version; }

std::string ServerManager::Language() const {
    std::string s = engine::SystemLanguageName(engine::Application::systemLanguage);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF. A name such as "English" goes out as "english".
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

int64_t ServerManager::CurrentTimeMS() const {
    if (!initResponse) {
        // Read before any init answer: the device clock is the nearest thing to server time.
        engine::Debug::LogWarning("ServerManager: CurrentTimeMS without an init answer; using the device clock");
        return engine::Clock::NowUnixMs();
    }
    // Server time is the init answer's time plus the game time since that answer arrived. With
    // data.time 1700000000000, _initTime 12.0 and Time::time 14.5, elapsed is 2.5 and the result
    // is 1700000002500.
    float elapsed = engine::Time::time - _initTime;
    return initResponse->data.time + static_cast<int64_t>(elapsed * 1000.0f);
}

engine::WWWForm ServerManager::CreateBaseWWWForm() const {
    engine::WWWForm f;
    f.AddField("package_name", PackageName());
    f.AddField("os", OS());
    f.AddField("language", Language());
    f.AddField("version", AppVersion());
    f.AddField("code", VersionCode);
    return f;
}

engine::WWWForm ServerManager::CreateLogBaseWWWForm() const {
    // The log endpoints get other field names than CreateBaseWWWForm sends: "package" for the
    // package and "country" for the language, with no version or code. The two forms are not
    // interchangeable.
    engine::WWWForm f;
    f.AddField("package", PackageName());
    f.AddField("os", OS());
    f.AddField("country", Language());
    return f;
}

void ServerManager::InitRequest(Callback<Server::InitResponse> callback) {
    RequestToServer<Server::InitResponse>(
        SERVER() + kInitPath, [this, callback = std::move(callback)](std::shared_ptr<Server::InitResponse> r) {
            // Both fields are set before the callback, so it can already use initResponse and
            // CurrentTimeMS. r is null when the server does not know the app or no local reply
            // could be loaded; CurrentTimeMS then goes back to the device clock.
            _initTime = engine::Time::time;
            initResponse = r;
            if (callback) callback(r);
        });
}

void ServerManager::MoreAppRequest(int count, Callback<MoreAppResponse> callback) {
    MoreAppRequest(count, "0", std::move(callback));
}

void ServerManager::MoreAppRequest(int count, const std::string& lastKey, Callback<MoreAppResponse> callback) {
    auto form = CreateBaseWWWForm();
    form.AddField("count", count);
    form.AddField("last_key", lastKey);
    RequestToServer<MoreAppResponse>(SERVER() + kMoreAppPath, form,
                                     [this, callback = std::move(callback)](std::shared_ptr<MoreAppResponse> r) {
                                         // Holds the latest page only; a caller that walks the
                                         // pages must collect them in its callback.
                                         moreAppResponse = r;
                                         if (callback) callback(r);
                                     });
}

void ServerManager::ReviewRequest(int rateCount, const std::string& text, Callback<ReviewResponse> callback) {
    auto form = CreateBaseWWWForm();
    form.AddField("rate_count", rateCount);
    form.AddField("text", text);
    RequestToServer<ReviewResponse>(SERVER() + kReviewPath, form, std::move(callback));
}

void ServerManager::LogPlacementRequest(const char* path, int home, int list, int banner, int popup,
                                        const char* packageField, const std::string& package,
                                        Callback<Server::LogResponse> callback) {
    auto form = CreateLogBaseWWWForm();
    form.AddField("home", home);
    form.AddField("list", list);
    form.AddField("banner", banner);
    form.AddField("popup", popup);
    form.AddField(packageField, package);
    RequestToServer<Server::LogResponse>(SERVER() + path, form, std::move(callback));
}

void ServerManager::LogShowRequest(int home, int list, int banner, int popup, const std::string& popupPackage,
                                   Callback<Server::LogResponse> callback) {
    LogPlacementRequest(kShowPath, home, list, banner, popup, "popup_package", popupPackage, std::move(callback));
}

void ServerManager::LogClickRequest(int home, int list, int banner, int popup, const std::string& clickPackage,
                                    Callback<Server::LogResponse> callback) {
    LogPlacementRequest(kClickPath, home, list, banner, popup, "click_package", clickPackage, std::move(callback));
}

void ServerManager::LogEventRequest(const std::string& eventName, const std::string& type,
                                    Callback<Server::LogResponse> callback) {
    auto form = CreateLogBaseWWWForm();
    form.AddField("event_name", eventName);
    form.AddField("type", type);
    RequestToServer<Server::LogResponse>(SERVER() + kEventPath, form, std::move(callback));
}

void ServerManager::DownloadTexture(const std::string& url,
                                    std::function<void(std::shared_ptr<engine::Texture2D>)> callback) {
    if (ShowLog) engine::Debug::Log("<color=blue>GetTexture :</color> " + url);
    // An empty URL is answered with null at once, before this method returns, so callers must not
    // count on the callback coming later.
    if (url.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    StartCoroutine(WebTextureCache::Instance()->CGetTexture(
        url, [this, url, callback = std::move(callback)](bool usedCache, std::shared_ptr<engine::Texture2D> tex) {
            if (ShowLog)
                engine::Debug::Log(std::string("<color=green>") + (usedCache ? "Cache" : "Download") + " :</color> " +
                                   url);
            if (callback) callback(tex);
        }));
}

void ServerManager::DownloadSprite(const std::string& url,
                                   std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    // The texture argument is left unused: the download runs first, and the sprite is then asked
    // of the same cache by URL. The inner lambda copies callback, so it stays valid if GetSprite
    // answers after the outer lambda is gone.
    DownloadTexture(url, [url, callback = std::move(callback)](std::shared_ptr<engine::Texture2D>) {
        WebTextureCache::Instance()->GetSprite(url, [callback](std::shared_ptr<engine::Sprite> s) {
            if (callback) callback(s);
        });
    });
}

std::string ServerManager::CacheName(const std::string& url) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = url.find('/', start);
        parts.push_back(url.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    // The paths end in "/", which adds an empty last part: ".../main/init/v2/" splits into "main",
    // "init", "v2", "", and the third from the end is "init". Without the closing slash it would
    // be "main", and the reply would be neither cached nor answered locally. The event path gives
    // "mobile", which matches no cache.
    if (parts.size() < 3) return "";
    return parts[parts.size() - 3];
}

std::string ServerManager::CacheFilePath(const std::string& name) {
    return engine::Application::persistentDataPath + "/server_data_" + name + ".json";
}

std::string ServerManager::EndpointName(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    std::string last;
    size_t start = 0;
    while (start <= path.size()) {
        size_t at = path.find('/', start);
        std::string part = path.substr(start, at == std::string::npos ? std::string::npos : at - start);
        // Skips version parts such as "v2", so ".../more_app/v2/" yields "more_app" while
        // ".../main/review" yields "review". The size test keeps a lone "v" as a name and guards
        // the index into an empty part.
        bool version = part.size() >= 2 && part[0] == 'v' &&
                       std::all_of(part.begin() + 1, part.end(), [](unsigned char c) { return std::isdigit(c); });
        if (!part.empty() && !version) last = part;
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return last;
}

size_t ServerManager::MaxReplyBytes(const std::string& url) {
    double fallback = engine::Settings::GetDouble("server.max_reply_bytes", static_cast<double>(kDefaultMaxReplyBytes));
    double v = engine::Settings::GetDouble("server.max_reply_bytes." + EndpointName(url), fallback);
    // Written as a negated test so that NaN is caught along with zero and negative values. A bad
    // endpoint setting therefore falls to the built-in default, not to the general setting. The
    // cap below bounds a huge or infinite value before the cast to size_t.
    if (!(v > 0)) v = static_cast<double>(kDefaultMaxReplyBytes);
    return static_cast<size_t>(std::min(v, 1e12));
}

bool ServerManager::IsCompleteReply(const std::string& body, const std::string& url) {
    auto tree = engine::JsonUtility::ParseTree(body);
    if (!tree || !tree->is_object()) return false;
    auto success = tree->find("success");
    // success must be the JSON string "true"; a boolean true is refused. The type is checked
    // before get, which would throw on another type.
    if (success == tree->end() || !success->is_string() || success->get<std::string>() != "true") return false;
    auto data = tree->find("data");
    if (data == tree->end() || !data->is_object()) return false;
    std::string name = CacheName(url);
    if (name == "init") {
        auto init = data->find("init");
        return init != data->end() && init->is_object();
    }
    if (name == "more_app") {
        auto apps = data->find("apps");
        return apps != data->end() && apps->is_array();
    }
    return true;
}

void ServerManager::SaveServerData(const std::string& body, const std::string& url) {
    std::string name = CacheName(url);
    // Names outside these two stop here, so review and log replies never reach the file store.
    // LoadServerText has the same list, and a new cached endpoint must be added to both.
    if (name != "init" && name != "more_app") return;
    if (!IsCompleteReply(body, url)) {
        engine::Debug::LogWarning("ServerManager: the " + name +
                                  " reply is not a complete answer; the cache keeps the last good one");
        return;
    }
    std::string error;
    if (!FileStore::WriteWhole(CacheFilePath(name), body, &error))
        engine::Debug::LogError("ServerManager: cannot keep the " + name + " reply: " + error);
}

std::optional<std::string> ServerManager::LoadServerText(const std::string& url) {
    isUseLocalData = true;
    std::string name = CacheName(url);
    if (name != "init" && name != "more_app") return std::nullopt;
    std::string path = CacheFilePath(name);
    if (auto cached = FileStore::Read(path)) {
        auto tree = engine::JsonUtility::ParseTree(*cached);
        // Only the outer shape is checked here; LoadServerData still parses the text into the
        // record and returns null if that fails.
        if (tree && tree->is_object()) return cached;
        // An empty, cut-off or foreign file is no reply: fall through to the built-in one.
        engine::Debug::LogError("ServerManager: the " + name + " cache file is unreadable; using the built-in reply");
    }
    // Built-in replies are looked up in two languages: Korean devices get "korean", all others
    // "english", as in "server_data_init_english".
    std::string lang = engine::Application::systemLanguage == engine::SystemLanguage::Korean ? "korean" : "english";
    auto builtin = engine::Resources::Load<engine::TextAsset>("server_data_" + name + "_" + lang);
    if (!builtin) {
        engine::Debug::LogError("ServerManager: no built-in reply server_data_" + name + "_" + lang);
        return std::nullopt;
    }
    std::string error;
    // Seeding lets the next offline start read the file instead of the resource. A failed write is
    // only logged, since the built-in text can still be returned.
    if (!FileStore::WriteWhole(path, builtin->text(), &error))
        engine::Debug::LogError("ServerManager: cannot seed the " + name + " cache: " + error);
    return builtin->text();
}

void ServerManager::LogRequest(const std::string& url, const engine::WWWForm& form) const {
    // The form is encoded only when logging is on, as the whole message is built inside the
    // condition.
    if (ShowLog) engine::Debug::Log("<color=blue>Request :</color> url:" + url + "\n" + form.Encode());
}

void ServerManager::LogReply(const std::string& body) const {
    if (ShowLog) engine::Debug::Log("<color=green>Response :</color> " + body);
}

bool ServerManager::IsAppNotFound(const std::string& body) {
    auto tree = engine::JsonUtility::ParseTree(body);
    if (!tree || !tree->is_object()) return false;
    auto it = tree->find("data");
    if (it == tree->end()) return false;
    // The message may come as plain text or nested inside an object, so any non-string value is
    // turned back into JSON text and searched. On a match CWaitForResponse passes null to the
    // callback instead of a cached or built-in reply.
    std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    return text.find("request app is not found") != std::string::npos;
}

}  // namespace Morvo::Module::Server
