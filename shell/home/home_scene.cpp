/*
 * Runs the home screen and its chain of popups, one at a time: notice, affiliate events,
 * promotion, review. Start sets up the art and the side panel and then enters the chain at
 * InitNotice; a step hands on to the next when it has nothing to show, when its popup cannot be
 * built or when its popup has gone. InitReviewInduce ends the chain and lifts the blocker over the
 * side panel. The steps share the server reply, read anew through Reply, and player prefs that
 * remember what was shown and when.
 */
#include "shell/home/home_scene.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/systems.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/popup_manager.h"
#include "modules/popup/review_input.h"
#include "modules/popup/review_star.h"
#include "modules/popup/toast.h"
#include "modules/popup/types/setting.h"
#include "services/analytics/analytics_manager.h"
#include "services/native/native_manager.h"
#include "services/server/server_manager.h"

namespace Morvo::Module::CommonScene {

using engine::PlayerPrefs;
using engine::Ref;
using Localize::LocalizeResourceManager;
using Native::NativeManager;
using Popup::PopupBase;
using Popup::PopupManager;
using Server::ServerManager;

namespace {

// The review flag is static and outlives the scene, so the reset that clears it is registered
// once, however often the scene is enabled.
void InstallReset() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::Systems::AddReset("HomeScene", [] { HomeScene::_sReviewChecked = false; });
}

std::string Text(const std::string& key) { return LocalizeResourceManager::Instance()->GetStringByKey(key); }
int64_t NowMs() { return engine::Clock::NowUnixMs(); }
int64_t NowSec() { return engine::Clock::NowUnixMs() / 1000; }

// The whole text must be one number that fits: "12" gives 12, while "12x", an empty text or an
// overflow gives nothing.
std::optional<int64_t> ParseLong(const std::string& s) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

void ShowToast(const std::string& message) {
    auto* toast = PopupManager::Instance()->CreateToast();
    if (!toast) {
        engine::Debug::LogError("HomeScene: no toast for \"" + message + "\"");
        return;
    }
    toast->Build();
    toast->Show(message);
}

}  // namespace

// Times are stored as text because Unix milliseconds do not fit a 32-bit integer. A missing key
// gives the default quietly; a damaged value gives it with a logged error.
int64_t HomeScene::StoredNumber(const std::string& key, int64_t def) {
    if (!PlayerPrefs::HasKey(key)) return def;
    std::string text = PlayerPrefs::GetString(key, "");
    if (auto v = ParseLong(text)) return *v;
    engine::Debug::LogError("HomeScene: stored \"" + key + "\" is not a number; reading its default");
    return def;
}

// Borrowed from ServerManager and null until a reply has come, so callers fetch it anew instead of
// keeping it across a wait.
const Server::InitResponse* HomeScene::Reply() const { return ServerManager::Instance()->initResponse.get(); }

// ---------------------------------------------------------------- home screen

void HomeScene::OnEnable() {
    InstallReset();
    Ref<HomeScene> self(this);
    // Guard keeps a press from reaching a scene that has gone. OnDisable takes the listeners off
    // again, so enabling the scene twice does not double them.
    if (playButton) playButton->onClick.AddListener(engine::Guard(self, [self] { self->OnButtonPlay(); }));
    if (settingButton) settingButton->onClick.AddListener(engine::Guard(self, [self] { self->OnButtonSetting(); }));
    if (backButton) backButton->onComplete.AddListener(engine::Guard(self, [self] { self->OnButtonBack(); }));
}

void HomeScene::OnDisable() {
    if (playButton) playButton->onClick.RemoveAllListeners();
    if (settingButton) settingButton->onClick.RemoveAllListeners();
    if (backButton) backButton->onComplete.RemoveAllListeners();
}

// The side panel comes first and may send a request, but InitNotice does not wait for it: with no
// reply yet, the chain finds nothing to show and runs straight on to the review step.
void HomeScene::Start() {
    InitHomeResources();
    InitSideAds(true);
    InitNotice();
    ServerManager::Instance()->LogShowRequest(1, 0, 0, 0, "", nullptr);
    PulsePlayButton();
}

void HomeScene::InitHomeResources() {
    if (bg) bg->SetSprite(engine::Resources::Load<engine::Sprite>(kHomeBack));
    if (playImage) playImage->SetSprite(engine::Resources::Load<engine::Sprite>(kButtonStart));
    if (bgSkeleton) {
        auto data = engine::Resources::Load<engine::skeleton::SkeletonData>(kHomeSkeleton);
        if (!data) engine::Debug::LogError(std::string("HomeScene: missing skeleton ") + kHomeSkeleton);
        bgSkeleton->SetSkeletonData(data);
        if (data && bgSkeleton->Initialize(true)) bgSkeleton->state()->SetAnimation(0, "idle", true);
    }
}

void HomeScene::PulsePlayButton() {
    if (!playButton) return;
    // Yoyo with -1 loops shrinks the button to 0.9 and grows it back without end, each way taking
    // BUTTON_LOOP_INTERVAL.
    engine::tween::Scale(playButton->transform(), 0.9f, BUTTON_LOOP_INTERVAL)
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Yoyo)
        .SetId(playButton->GetInstanceID());
}

// Called with retry true it sends at most one request, whose answer calls it again with false; a
// failed request then leaves the panel hidden instead of asking for ever.
void HomeScene::InitSideAds(bool retry) {
    if (!sideAds) return;
    const Server::InitResponse* reply = Reply();
    if (reply) {
        // Value records: a reply without "init" or "use_mores" reads as all switches 0.
        const auto& mores = reply->data.init.use_mores;
        if (mores.youtube != 0 || mores.home_apps != 0 || mores.more_apps != 0) {
            sideAds->Init(mores, reply->data.youtube, reply->data.apps);
        } else {
            engine::Debug::Log("홈화면 좌측 모르보광고 비활성화");
            sideAds->gameObject()->SetActive(false);
        }
        return;
    }
    sideAds->gameObject()->SetActive(false);
    if (!retry) return;
    // Request logging stays a debug-build matter.
    auto* server = ServerManager::Instance();
    server->ShowLog = engine::Application::isDebugBuild;
    Ref<HomeScene> self(this);
    server->InitRequest([self](std::shared_ptr<Server::InitResponse>) {
        if (self) self->InitSideAds(false);
    });
}

void HomeScene::OnButtonPlay() {
    AnalyticsManager::Instance()->GameEntry("home_start");
    // Set before the load, so that a promotion picture arriving in the meantime opens no popup
    // over the leaving scene.
    _isMovingToNextScene = true;
    engine::SceneManager::LoadScene(nextSceneName);
}

void HomeScene::OnButtonBack() {
    engine::Debug::Log("OnButtonBack");
    auto* popup = PopupManager::Instance()->Extension()->CreateAppExitOrNull(
        Text("exit_app"), Text("confirm"), [](PopupBase*) { engine::Application::Quit(); }, -1, false);
    if (!popup) engine::Debug::LogError("HomeScene: the exit popup could not be built");
}

void HomeScene::Quit() { engine::Application::Quit(); }

// ---------------------------------------------------------------- notice

void HomeScene::InitNotice() {
    // Blocks the side panel only when there is a reply for the chain to work from;
    // InitReviewInduce takes it away.
    if (hiddenBlock) hiddenBlock->SetActive(Reply() != nullptr);
    if (!IsShowNoticePopup()) {
        InitAffiliate();
        return;
    }
    // Written before the popup is built, so a popup that fails counts as shown and is not tried
    // again until the interval has passed.
    PlayerPrefs::SetString(NOTICE_TIME_KEY, std::to_string(NowMs()));
    Ref<HomeScene> self(this);
    auto* popup = PopupManager::Instance()->Extension()->CreateNotificationOrNull(
        Reply()->data.init.notice_info.text, Text("confirm"),
        [self](PopupBase*) {
            // The notice goes first, or DestroyPopup would take down the popup that InitAffiliate
            // opens.
            PopupManager::Instance()->DestroyPopup();
            if (self) self->InitAffiliate();
        },
        -1, false);
    if (!popup) {
        // No popup is a closed popup: the chain goes on.
        engine::Debug::LogError("HomeScene: the notice popup could not be built");
        InitAffiliate();
        return;
    }
    // The confirm button is what continues the chain, so the popup offers no exit button beside
    // it.
    popup->SetActiveExitButton(false);
}

// In milliseconds, as notice.interval is. With no stored time the default 0 makes the whole clock
// value count as passed, so a first notice is due.
int64_t HomeScene::GetPassedTimeSecFromShowNotice() const { return NowMs() - StoredNumber(NOTICE_TIME_KEY, 0); }

bool HomeScene::IsShowNoticePopup() const {
    const Server::InitResponse* reply = Reply();
    if (!reply) return false;
    const auto& notice = reply->data.init.notice_info;
    return GetPassedTimeSecFromShowNotice() > notice.interval && !notice.tbl_key.empty();
}

// ---------------------------------------------------------------- affiliate events

std::vector<Server::AffiliateEvent> HomeScene::GetShowAffiliateList() {
    // Besides choosing, this writes the prefs: a changed event is listed once and its new date
    // stored, so with an interval of 0 or more a second call leaves it out.
    std::vector<Server::AffiliateEvent> list;
    const Server::InitResponse* reply = Reply();
    if (!reply) return list;
    for (const auto& ev : reply->data.init.event_info) {
        int64_t now = NowMs();
        // The event key is opaque data in the store's key column.
        const std::string resetKey = AFFILIATE_RESET_TIME_KEY + ev.tbl_key;
        const std::string showKey = AFFILIATE_LAST_SHOW_TIME + ev.tbl_key;
        const std::string fix = std::to_string(ev.fix_date);
        // A fix_date that differs from the stored one makes the event due at once, whatever its
        // interval; an event not seen before compares with "-1".
        if (fix != PlayerPrefs::GetString(resetKey, "-1")) {
            PlayerPrefs::DeleteKey(showKey);
            PlayerPrefs::SetString(resetKey, fix);
            list.push_back(ev);
            continue;
        }
        // For example, shown at 1000 with an interval of 5000, it is due again from 6001 on. With
        // no stored time the default is now, so the difference is 0 and the event is left out.
        if (now - StoredNumber(showKey, now) > ev.interval) list.push_back(ev);
    }
    return list;
}

void HomeScene::InitAffiliate() {
    auto list = GetShowAffiliateList();
    if (list.empty()) {
        InitFrontAd();
        return;
    }
    StartCoroutine(CShowAffiliatePopup(std::move(list)));
}

// The list is owned by the routine, since it runs over many frames. Events show one after another,
// and the promotion step starts after the last has closed.
engine::Routine HomeScene::CShowAffiliatePopup(std::vector<Server::AffiliateEvent> events) {
    for (const auto& ev : events) {
        // Shared with the download callback, which may come when the routine is gone. The separate
        // flag is needed because a null picture is an answer too.
        auto picture = std::make_shared<std::shared_ptr<engine::Sprite>>();
        auto came = std::make_shared<bool>(false);
        ServerManager::Instance()->DownloadSprite(ev.img_url, [picture, came](std::shared_ptr<engine::Sprite> s) {
            *picture = std::move(s);
            *came = true;
        });
        PlayerPrefs::SetString(AFFILIATE_LAST_SHOW_TIME + ev.tbl_key, std::to_string(NowMs()));
        // Awaited lambdas capture plain pointers only.
        const bool* arrived = came.get();
        co_await engine::WaitUntil{[arrived] { return *arrived; }};
        ServerManager::Instance()->LogEventRequest(ev.event_name, "show", nullptr);
        std::string link = ev.event_link, name = ev.event_name;
        PopupBase* popup = PopupManager::Instance()->Extension()->CreateAffiliateOrNull(
            *picture, ev.btn_text,
            [link, name](PopupBase*) {
                engine::Application::OpenURL(link);
                PopupManager::Instance()->DestroyPopup();
                ServerManager::Instance()->LogEventRequest(name, "click", nullptr);
            },
            -1, false);
        if (!popup) engine::Debug::LogError("HomeScene: the event popup could not be built");
        // An unbuilt popup gives an empty reference, so the wait below ends at once and the next
        // event follows. The pointer to open stays valid because locals live in the routine's
        // frame.
        Ref<PopupBase> open(popup);
        const Ref<PopupBase>* openRef = &open;
        co_await engine::WaitUntil{[openRef] { return !*openRef; }};
    }
    InitFrontAd();
}

// ---------------------------------------------------------------- promotion

std::vector<Server::Popup> HomeScene::GetValidMorvoAppPopupList() const {
    std::vector<Server::Popup> valid;
    const Server::InitResponse* reply = Reply();
    if (!reply) return valid;
    const std::string own = engine::Application::identifier;
    for (const auto& p : reply->data.popup)
        if (!p.package_name.empty() && p.package_name != own) valid.push_back(p);
    return valid;
}

void HomeScene::CheckPopUpResetTime(const std::vector<Server::Popup>& valid) {
    if (valid.empty()) return;
    // The first entry's date, in the order of the reply, stands for the whole list. A change
    // clears both the shown mark and the rotation, so the promotion is due again from its first
    // entry.
    const std::string fix = std::to_string(valid.front().fix_date);
    if (fix == PlayerPrefs::GetString(POPUP_RESET_TIME_KEY, "-1")) return;
    PlayerPrefs::DeleteKey(POPUP_APPEAR_KEY);
    PlayerPrefs::DeleteKey(MORVO_POPUP_SHOW_IDX_KEY);
    PlayerPrefs::SetString(POPUP_RESET_TIME_KEY, fix);
}

bool HomeScene::UseMorvoAppPopup() const {
    const Server::InitResponse* reply = Reply();
    return reply && reply->data.init.use_popup == 1;
}

bool HomeScene::IsTimeToShowMorvoApp() const {
    const Server::InitResponse* reply = Reply();
    // A comparison for change: with "3" stored, a reset_popup of 3 shows nothing and 4 shows the
    // popup.
    return reply && std::to_string(reply->data.init.reset_popup) != PlayerPrefs::GetString(POPUP_APPEAR_KEY, "-1");
}

std::optional<Server::Popup> HomeScene::GetProperPopupInfo(std::vector<Server::Popup> valid) {
    if (valid.empty()) return std::nullopt;
    std::stable_sort(valid.begin(), valid.end(),
                     [](const Server::Popup& a, const Server::Popup& b) { return a.view_order < b.view_order; });
    int idx = PlayerPrefs::GetInt(MORVO_POPUP_SHOW_IDX_KEY, 0);
    // The stored index rotates through the list: with three entries it runs 0, 1, 2, and a stored
    // 3 wraps to 0, after which 1 is stored. A list that has become shorter wraps the same way.
    if (idx < 0 || idx >= static_cast<int>(valid.size())) idx = 0;
    PlayerPrefs::SetInt(MORVO_POPUP_SHOW_IDX_KEY, idx + 1);
    return valid[static_cast<size_t>(idx)];
}

void HomeScene::InitFrontAd() {
    auto valid = GetValidMorvoAppPopupList();
    // Must come before IsTimeToShowMorvoApp, which reads the key this may delete.
    CheckPopUpResetTime(valid);
    if (!(UseMorvoAppPopup() && IsTimeToShowMorvoApp())) {
        InitReviewInduce();
        return;
    }
    // Asked for only once the popup is due, because it moves the rotation on.
    auto entry = GetProperPopupInfo(std::move(valid));
    if (!entry) {
        InitReviewInduce();
        return;
    }
    ShowMorvoAppPopup(*entry);
}

void HomeScene::ShowMorvoAppPopup(const Server::Popup& entry) {
    engine::Debug::Log(gameObject()->name + " >> PopUp PackageName : " + entry.package_name +
                       " , Img URL : " + entry.img_url + " , PopupTitle : " + entry.img_text);
    Ref<HomeScene> self(this);
    Server::Popup e = entry;
    ServerManager::Instance()->DownloadSprite(entry.img_url, [self, e](std::shared_ptr<engine::Sprite> picture) {
        // A picture that comes after the scene has gone reaches nothing.
        if (!self || self->_isMovingToNextScene) return;
        if (!picture) {
            self->InitReviewInduce();
            return;
        }
        ServerManager::Instance()->LogShowRequest(0, 0, 0, 1, e.package_name, nullptr);
        std::string package = e.package_name;
        PopupBase* popup = PopupManager::Instance()->Extension()->CreateAdvertisementOrNull(
            picture, e.img_text, Text("goto_store"),
            [package](PopupBase*) {
                NativeManager::NativeBridge()->ShowAppPage(package);
                // Closing fires onDestroyed, which carries on the chain, so it is not continued
                // here.
                PopupManager::Instance()->DestroyPopup();
                AnalyticsManager::Instance()->GameEntry("popup_store");
                ServerManager::Instance()->LogClickRequest(0, 0, 0, 1, package, nullptr);
            },
            -1, false);
        if (!popup) {
            engine::Debug::LogError("HomeScene: the promotion popup could not be built");
            self->InitReviewInduce();
            return;
        }
        popup->SetExitButton([](PopupBase*) { AnalyticsManager::Instance()->GameEntry("popup_close"); });
        popup->onDestroyed.AddListener([self] {
            if (self) self->InitReviewInduce();
        });
    });
    const int64_t reset = Reply() ? Reply()->data.init.reset_popup : 0;
    engine::Debug::Log(">>>> Show PopUp ResetTime : " + std::to_string(reset));
    // Stored without waiting for the picture, so a failed download also uses up the showing for
    // this reset_popup.
    PlayerPrefs::SetString(POPUP_APPEAR_KEY, std::to_string(reset));
}

// ---------------------------------------------------------------- review

void HomeScene::InitReviewInduce() {
    // Ahead of the early return, since the side panel has to be freed whether or not a review is
    // asked for.
    if (hiddenBlock) hiddenBlock->SetActive(false);
    if (PlayerPrefs::GetInt(REVIEW_SENT_KEY, 0) == 1 || _sReviewChecked || ServerManager::Instance()->isUseLocalData)
        return;
    _sReviewChecked = true;
    int count = PlayerPrefs::GetInt(REVIEW_COUNT_KEY, 1);
    // With the count starting at 1, the question comes at counts 3, 6, 9, 12 and 15 and not after
    // that. The count rises on each check that gets this far, whether or not the question came.
    if (count <= 15 && count % 3 == 0) ShowReviewStarPopup(nullptr);
    PlayerPrefs::SetInt(REVIEW_COUNT_KEY, count + 1);
}

int64_t HomeScene::GetPassedTimeSecFromLastSend() const { return NowSec() - StoredNumber(REVIEW_TIME_KEY, 0); }

// onComplete runs only after the server has answered a sent review, with success or not; the store
// path, the waiting-time toast and an empty text do not call it.
void HomeScene::ShowReviewStarPopup(std::function<void()> onComplete) {
    Ref<HomeScene> self(this);
    auto* popup = PopupManager::Instance()->Extension()->CreateReviewStarOrNull(
        Text("app_score"),
        [self, onComplete](int index) {
            // Stars arrive counted from 0, so index 2 is a rating of 3 and goes on to the text
            // popup, while index 3 becomes 4 and goes to the store page.
            const int rating = index + 1;
            auto* manager = PopupManager::Instance();
            if (rating >= 4) {
                PlayerPrefs::SetInt(REVIEW_SENT_KEY, 1);
                if (const auto* reply = ServerManager::Instance()->initResponse.get())
                    engine::Application::OpenURL(reply->data.init.store_link);
                manager->DestroyPopup();
                return;
            }
            int64_t passed = NowSec() - StoredNumber(REVIEW_TIME_KEY, 0);
            if (passed < static_cast<int64_t>(REVIEW_INTERVAL_SEC)) {
                ShowToast(Text("review_interval"));
                manager->DestroyPopup();
                return;
            }
            auto* input = manager->Extension()->CreateReviewInputOrNull(
                Text("get_view"), Text("send"), Text("write"),
                [rating, onComplete](PopupBase* p) {
                    std::string text = p ? p->inputedText : std::string();
                    if (!text.empty()) {
                        ServerManager::Instance()->ReviewRequest(
                            rating, text, [onComplete](std::shared_ptr<Server::ReviewResponse> answer) {
                                // Only an answer marks the review as sent and starts the interval,
                                // so after an error the player can try again at once.
                                if (answer) {
                                    engine::Debug::Log(answer->success + " " + answer->data);
                                    ShowToast(Text("thank_review"));
                                    PlayerPrefs::SetInt(REVIEW_SENT_KEY, 1);
                                    PlayerPrefs::SetString(REVIEW_TIME_KEY, std::to_string(NowSec()));
                                } else {
                                    ShowToast(Text("review_error"));
                                }
                                if (onComplete) onComplete();
                            });
                    }
                    PopupManager::Instance()->DestroyPopup();
                },
                0, false);
            if (!input) {
                engine::Debug::LogError("HomeScene: the review text popup could not be built");
                manager->DestroyPopup();
            }
        },
        0, false);
    if (!popup) engine::Debug::LogError("HomeScene: the rating popup could not be built");
}

// ---------------------------------------------------------------- settings

void HomeScene::CloseOwnSettingPopup() {
    // DestroyPopup takes the top of the stack, which is its last element. If the player has closed
    // the settings or opened another popup by then, nothing is closed.
    auto stack = PopupManager::Instance()->Stack();
    if (_settingPopup && !stack.empty() && stack.back() == static_cast<PopupBase*>(_settingPopup.get()))
        PopupManager::Instance()->DestroyPopup();
}

void HomeScene::OnButtonSetting() {
    Ref<HomeScene> self(this);
    auto* popup = PopupManager::Instance()->Extension()->CreateSettingOrNull(
        Text("review"), Text("privacypolicy"), "GDPR",
        [self](PopupBase*) {
            if (!self) return;
            // The review answers up to seconds later: it closes this settings popup only.
            self->ShowReviewStarPopup([self] {
                if (self) self->CloseOwnSettingPopup();
            });
        },
        [](PopupBase*) {
            const auto* reply = ServerManager::Instance()->initResponse.get();
            if (!reply || reply->data.privacy_url.empty()) {
                engine::Debug::LogWarning("HomeScene: no privacy link to open");
                return;
            }
            NativeManager::NativeBridge()->OpenWebView(reply->data.privacy_url);
        },
        [](PopupBase*) { NativeManager::NativeBridge()->GdprSetting(); }, 0, true);
    auto* setting = dynamic_cast<Popup::Scripts::Types::Setting*>(popup);
    // Assigned even when null, so a failed build also drops the reference to an earlier popup.
    _settingPopup = Ref<Popup::Scripts::Types::Setting>(setting);
    if (!setting) {
        engine::Debug::LogError("HomeScene: the settings popup could not be built");
        return;
    }
    setting->GdprSettingButtonSetActive(NativeManager::NativeBridge()->IsGdprSettingRequired());
}

}  // namespace Morvo::Module::CommonScene
