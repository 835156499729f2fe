/*
 * Runs the splash as two tracks that meet in LoadNextScene. One is the minimum delay, which sets
 * _isStart. The other goes from the connectivity event through the server's init reply and the
 * bundle load to OnBundleResult, which sets _isBundleLoading. Whichever finishes last makes the
 * move, and _moved keeps it from happening twice. Failures, maintenance and a forced update show a
 * popup and return before the second flag is set, so the delay cannot carry the user past them.
 * The init reply is read from ServerManager wherever it is needed, not passed along the whole way.
 */
#include "shell/splash/splash_scene.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/platform/arabic_shaper.h"
#include "engine/storage/player_prefs.h"
#include "modules/localize/bundle_request_error.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/popup_manager.h"
#include "modules/popup/types/privacy_policy.h"
#include "services/analytics/analytics_manager.h"
#include "services/connectivity/check_internet_connect.h"
#include "services/native/native_manager.h"
#include "services/server/server_manager.h"
#include "shell/common/rich_text_hyper_link.h"
#include "shell/privacy/privacy_policy_scene.h"

namespace Morvo::Module::CommonScene {

using Localize::LocalizeResourceManager;
using Native::NativeManager;
using Popup::PopupBase;
using Popup::PopupManager;
using Server::ServerManager;

// Both failures return a default record, whose channels are all 255 and so become 1.0 in ToColor;
// the splash still gets a usable bar.
LoadingBarData LoadingBarData::Load() {
    auto text = engine::Resources::Load<engine::TextAsset>(kPath);
    if (!text) {
        engine::Debug::LogError(std::string("LoadingBarData: missing ") + kPath);
        return {};
    }
    auto record = engine::JsonUtility::FromJson<LoadingBarData>(text->text());
    if (!record) {
        engine::Debug::LogError(std::string("LoadingBarData: unreadable ") + kPath);
        return {};
    }
    return *record;
}

void SplashScene::Awake() {
    AnalyticsManager::Instance()->GameEntry("splash");
    _isStart = false;
    _isBundleLoading = false;
    LoadingBarData colours = LoadingBarData::Load();
    if (loadingbarBack) loadingbarBack->SetColor(colours.background.ToColor());
    if (loadingbarFront) loadingbarFront->SetColor(colours.bar.ToColor());
    // The value runs on a scale of 0 to 1, and StartBundleLoad passes the loader's progress on
    // unscaled.
    if (loadingBar) {
        loadingBar->SetValue(0);
        loadingBar->SetMaxValue(1);
    }
    if (bg) bg->SetSprite(engine::Resources::Load<engine::Sprite>(kSplashSprite));
    ServerManager::Instance()->ShowLog = engine::Application::isDebugBuild;
    // The delay counts from here, side by side with the connectivity check, so a slow network does
    // not add the two seconds on top.
    StartCoroutine(CDelayTime());
    if (auto* check = gameObject()->GetComponent<CheckInternetConnect>()) {
        // The listener holds a Ref and tests it, because the event may fire after the splash has
        // been destroyed. The later callbacks that call back into the splash do the same.
        engine::Ref<SplashScene> self(this);
        check->onInternetConnectChecked.AddListener([self] {
            if (self) self->OnInternetConnectOk();
        });
    } else {
        engine::Debug::LogError("SplashScene: no connectivity check beside the splash; the road does not start");
    }
}

// If the bundle is ready after 1.2 s, the call here makes the move at 2 s. If it takes 5 s, this
// call returns without effect and OnBundleResult makes the move.
engine::Routine SplashScene::CDelayTime() {
    co_await engine::WaitForSeconds{kMinimumSeconds};
    _isStart = true;
    LoadNextScene();
}

void SplashScene::OnInternetConnectOk() {
    engine::Ref<SplashScene> self(this);
    StartCoroutine(CInitRequestToServer([self](bool ok) {
        if (!self) return;
        if (ok)
            self->StartBundleLoad();
        else
            self->ShowExceptionPopup();
    }));
}

// Sends the init request and reports through the callback whether the stored reply is a success.
// It has no timeout of its own: until the request's callback fires, the coroutine keeps waiting.
engine::Routine SplashScene::CInitRequestToServer(std::function<void(bool)> callback) {
    // Shared with the request's callback, so the flag exists for as long as either side needs it.
    auto answered = std::make_shared<bool>(false);
    ServerManager::Instance()->InitRequest([answered](std::shared_ptr<Server::InitResponse>) { *answered = true; });
    // The request is already under way while a consent form is open; only the handling of its
    // answer waits for the form to close.
    co_await engine::WaitWhile{[] { return NativeManager::NativeBridge()->IsShowConsentForm(); }};
    // Lambdas in an awaited expression capture only plain pointers (temporaries there are
    // destroyed twice by some compilers when they own anything).
    const bool* flag = answered.get();
    co_await engine::WaitUntil{[flag] { return *flag; }};
    // The stored reply decides, not the callback's argument.
    auto& reply = ServerManager::Instance()->initResponse;
    // A missing reply counts as failure, and so does a success field with any text other than
    // "true".
    if (callback) callback(reply && reply->success == "true");
}

void SplashScene::StartBundleLoad() {
    engine::Ref<SplashScene> self(this);
    LocalizeResourceManager::Instance()->LoadBundleProcess(
        [self](float progress) {
            if (self && self->loadingBar) self->loadingBar->SetValue(progress);
        },
        [self](bool success, std::shared_ptr<Localize::bundleRequestError> error) {
            if (self) self->OnBundleResult(success, std::move(error));
        });
}

// Hides the bar on either outcome, then checks in a fixed order: bundle error, maintenance, forced
// update, local notifications.
void SplashScene::OnBundleResult(bool success, std::shared_ptr<Localize::bundleRequestError> error) {
    if (loadingbarBack) loadingbarBack->gameObject()->SetActive(false);
    if (loadingbarFront) loadingbarFront->gameObject()->SetActive(false);
    if (!success) {
        std::string text = error ? error->GetErrorStringOrEmpty() : Localize::bundleRequestError::GetDefaultError();
        ShowBundleLoadExceptionPopup(text, "confirm");
        return;
    }
    // Comes before the checks below because the maintenance and update popups take their texts
    // from GetStringByKey, not from the default strings.
    LocalizeResourceManager::Instance()->LoadTextDataFromBundle(kTextTable);
    auto* server = ServerManager::Instance();
    // With local data or without a reply there is nothing to check, and the splash goes straight
    // on.
    if (!server->isUseLocalData && server->initResponse) {
        const auto& reply = *server->initResponse;
        // Maintenance is tested first, so a player who also needs an update sees only the
        // maintenance popup.
        if (IsMaintenance(reply)) {
            ShowMaintenancePopup(reply.data.init.maintenance_info.end_date);
            return;
        }
        if (IsForceUpdate(reply)) {
            ShowForceUpdatePopup(reply);
            return;
        }
        SetLocalPush(reply);
    }
    // Despite its name the flag means that the bundle is loaded and the checks have passed.
    _isBundleLoading = true;
    LoadNextScene();
}

bool SplashScene::IsMaintenance(const Server::InitResponse& reply, int64_t nowMs) {
    const auto& init = reply.data.init;
    return init.maintenance == 1 && init.maintenance_info.start_date <= nowMs && nowMs < init.maintenance_info.end_date;
}

bool SplashScene::IsMaintenance(const Server::InitResponse& reply) const {
    return IsMaintenance(reply, ServerManager::Instance()->CurrentTimeMS());
}

// Cuts the text at the dots and requires each piece to be a whole number: "1.2.10" gives {1, 2,
// 10}. "1..2" and "1.2." fail on an empty piece, "1.2b" because parsing stops before the end, and
// a number too large for long long through the error code. The sign test is needed because
// from_chars accepts a minus.
std::optional<std::vector<long long>> SplashScene::ParseVersion(const std::string& text) {
    std::vector<long long> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = text.find('.', start);
        std::string piece = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        long long v = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size() || v < 0) return std::nullopt;
        parts.push_back(v);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

int SplashScene::CompareVersions(const std::vector<long long>& a, const std::vector<long long>& b) {
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // A missing part is lower than any present one.
        long long x = i < a.size() ? a[i] : -1, y = i < b.size() ? b[i] : -1;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// A build code below force_code decides at once, whatever the versions say. Otherwise both
// versions must parse; an unreadable one means no forced update. With equal codes, "1.2" against a
// required "1.2.0" forces the update, since the missing part ranks lowest.
bool SplashScene::IsForceUpdate(const Server::InitResponse& reply, int appCode, const std::string& appVersion) {
    const auto& init = reply.data.init;
    if (appCode < init.force_code) return true;
    auto app = ParseVersion(appVersion), least = ParseVersion(init.force_version);
    return app && least && CompareVersions(*app, *least) < 0;
}

bool SplashScene::IsForceUpdate(const Server::InitResponse& reply) const {
    // The bridge is asked now, not the code stored at start-up.
    return IsForceUpdate(reply, NativeManager::NativeBridge()->GetVersionCode(), engine::Application::version);
}

void SplashScene::SetLocalPush(const Server::InitResponse& reply) {
    auto* bridge = NativeManager::NativeBridge();
    for (const auto& push : reply.data.localpush) {
        // Entries with an empty key or the key "0" are passed over and never reach the bridge.
        if (push.tbl_key.empty() || push.tbl_key == "0") continue;
        bridge->SetLocalPush(push.tbl_key, push.title, push.text, static_cast<float>(push.duration),
                             static_cast<float>(push.renew_time), false);
    }
}

void SplashScene::LoadNextScene() {
    // Called from both tracks; the first call normally finds one flag still false and does
    // nothing.
    if (!_isStart || !_isBundleLoading || _moved) return;
    auto& reply = ServerManager::Instance()->initResponse;
    int personalInfoGet = reply ? reply->data.personalInfoGet : 0;
    // The terms popup appears only when the reply asks for it with 1, no agreement is stored, and
    // the bridge requires no GDPR setting. Without a reply the value is 0, so past this block
    // reply is never null and may be dereferenced.
    if (personalInfoGet != 1 || engine::PlayerPrefs::GetInt(PrivacyPolicyScene::Id, 0) != 0 ||
        NativeManager::NativeBridge()->IsGdprSettingRequired()) {
        _moved = true;
        engine::SceneManager::LoadScene(nextScene);
        return;
    }
    // Set before the popup is built, so another call cannot put up a second one.
    _moved = true;
    auto* localize = LocalizeResourceManager::Instance();
    std::string terms = localize->GetDefaultStringByKey("terms");
    std::string subtitle;
    // The text is a format known only at run time, filled with the two addresses in this order. A
    // malformed one throws, and the raw text is shown instead.
    try {
        subtitle = fmt::format(fmt::runtime(terms), reply->data.service_url, reply->data.privacy_url);
    } catch (const fmt::format_error& e) {
        engine::Debug::LogError(std::string("SplashScene: the text \"terms\" is not a format: ") + e.what());
        subtitle = terms;
    }
    // Copied so that the button's handler works without the splash object.
    std::string next = nextScene;
    auto* popup = PopupManager::Instance()->Extension()->CreatePrivacyPolicyOrNull(
        localize->GetDefaultStringByKey("notice"), subtitle, localize->GetDefaultStringByKey("confirm"),
        [next](PopupBase*) {
            PopupManager::Instance()->DestroyPopup();
            engine::SceneManager::LoadScene(next);
            // Stored only when the button is pressed, so leaving the application at the popup
            // brings the terms up again at the next start.
            engine::PlayerPrefs::SetInt(PrivacyPolicyScene::Id, 1);
            AnalyticsManager::Instance()->GameEntry("privacy_agree");
        },
        -1, false);
    OneWayOut(popup, "terms");
    // The links in the terms open through the parental gate.
    if (auto* terms = dynamic_cast<Popup::Scripts::Types::PrivacyPolicy*>(popup); terms && terms->subTitleText)
        terms->subTitleText->gameObject()->AddComponent<RichTextHyperLink>();
}

// Without the exit button the popup's own button, and so its handler, is the way on.
void SplashScene::OneWayOut(PopupBase* popup, const char* what) {
    if (!popup) {
        engine::Debug::LogError(std::string("SplashScene: the ") + what + " popup could not be built");
        return;
    }
    popup->SetActiveExitButton(false);
}

// Uses the default strings because the init request fails before the bundle load has begun.
void SplashScene::ShowExceptionPopup() {
    auto* localize = LocalizeResourceManager::Instance();
    auto* popup = PopupManager::Instance()->Extension()->CreateRPCExceptionOrNull(
        localize->GetDefaultStringByKey("unknown_error"), localize->GetDefaultStringByKey("confirm"),
        [](PopupBase*) { engine::Application::Quit(); }, -1, false);
    OneWayOut(popup, "init failure");
}

void SplashScene::ShowBundleLoadExceptionPopup(const std::string& message, const std::string& buttonLabel) {
    auto* popup = PopupManager::Instance()->Extension()->CreateRPCExceptionOrNull(
        message, buttonLabel, [](PopupBase*) { engine::Application::Quit(); }, -1, false);
    OneWayOut(popup, "bundle failure");
}

std::tm SplashScene::GetDateTimeByMilliseconds(int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    // The fraction of a second is dropped, and localtime_r fills the caller's own struct, not a
    // shared static one.
    localtime_r(&seconds, &local);
    return local;
}

std::string SplashScene::MaintenanceText(const std::string& format, int64_t endDateMs) {
    std::tm t = GetDateTimeByMilliseconds(endDateMs);
    try {
        // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and "03".
        // Everything but the year is padded to two digits beforehand, so the text needs only plain
        // placeholders in the order year, month, day, hour, minute.
        return fmt::format(fmt::runtime(format), t.tm_year + 1900, fmt::format("{:02}", t.tm_mon + 1),
                           fmt::format("{:02}", t.tm_mday), fmt::format("{:02}", t.tm_hour),
                           fmt::format("{:02}", t.tm_min));
    } catch (const fmt::format_error& e) {
        engine::Debug::LogError(std::string("SplashScene: the text \"maintenance\" is not a format: ") + e.what());
        return format;
    }
}

void SplashScene::ShowMaintenancePopup(int64_t endDateMs) {
    auto* localize = LocalizeResourceManager::Instance();
    std::string text = MaintenanceText(localize->GetStringByKey("maintenance"), endDateMs);
    // Shaping follows formatting, so it sees the finished sentence with the date in it.
    if (localize->isUseArabic) text = engine::arabic::Shape(text);
    auto* popup = PopupManager::Instance()->Extension()->CreateServiceExceptionOrNull(
        text, localize->GetStringByKey("confirm"), [](PopupBase*) { engine::Application::Quit(); }, -1, false);
    OneWayOut(popup, "maintenance");
}

void SplashScene::ShowForceUpdatePopup(const Server::InitResponse& reply) {
    auto* localize = LocalizeResourceManager::Instance();
    // The handler runs after this method has returned, so it keeps its own copy of the link, not a
    // reference into the reply.
    std::string link = reply.data.init.store_link;
    auto* popup = PopupManager::Instance()->Extension()->CreateNotificationOrNull(
        localize->GetStringByKey("update_latest"), localize->GetStringByKey("confirm"),
        [link](PopupBase*) {
            engine::Debug::Log("<color=red>todo : 스토어로 이동</color>");
            engine::Application::OpenURL(link);
            engine::Application::Quit();
        },
        -1, false);
    OneWayOut(popup, "update");
}

void SplashScene::Quit() { engine::Application::Quit(); }

}  // namespace Morvo::Module::CommonScene
