#pragma once
// The home screen: title background and animation, the pulsing start button into the hub, the
// settings and back buttons, the side panel of promoted apps, and the chain of server-driven
// popups that runs at every start (notice, affiliate events, one promotion, the review prompt).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "modules/core/custom_ui_button.h"
#include "services/more_app/side_ads.h"
#include "services/server/server_records.h"

namespace Morvo::Module::Popup {
class PopupBase;
namespace Scripts::Types {
class Setting;
}
}  // namespace Morvo::Module::Popup

namespace Morvo::Module::CommonScene {

class HomeScene : public engine::Behaviour {
public:
    // Scene objects.
    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::skeleton::SkeletonAnimation> bgSkeleton;
    engine::Ref<engine::ui::Image> playImage;
    engine::Ref<engine::ui::Button> playButton;
    engine::Ref<engine::ui::Button> settingButton;
    engine::Ref<Core::CustomUIButton> backButton;
    engine::Ref<MoreApp::SideAds> sideAds;
    engine::Ref<engine::GameObject> hiddenBlock;
    std::string nextSceneName;

    static constexpr float BUTTON_LOOP_INTERVAL = 1.6f;
    static constexpr const char* kHomeBack = "CommonScene/home_back";
    static constexpr const char* kButtonStart = "CommonScene/button_start";
    static constexpr const char* kHomeSkeleton = "CommonScene/home_skeleton/home_SkeletonData";

    // The popup chain's stored keys.
    static constexpr const char* NOTICE_TIME_KEY = "notice_time";
    static constexpr const char* AFFILIATE_RESET_TIME_KEY = "affilate_reset_time_key_";
    static constexpr const char* AFFILIATE_LAST_SHOW_TIME = "affilate_last_show_time_";
    static constexpr const char* POPUP_RESET_TIME_KEY = "popup_reset_time_info";
    static constexpr const char* POPUP_APPEAR_KEY = "popup_appear_key";
    static constexpr const char* MORVO_POPUP_SHOW_IDX_KEY = "popup_prev_idx";
    static constexpr const char* REVIEW_COUNT_KEY = "review_count";
    static constexpr const char* REVIEW_SENT_KEY = "review_sent";
    static constexpr const char* REVIEW_TIME_KEY = "review_time";
    static constexpr float REVIEW_INTERVAL_SEC = 3600.0f;

    // The review step ran in this process.
    static inline bool _sReviewChecked = false;
    bool _isMovingToNextScene = false;
    engine::Ref<Popup::Scripts::Types::Setting> _settingPopup;

    // Home screen.
    void InitHomeResources();
    void InitSideAds(bool retry);
    void OnButtonPlay();
    void OnButtonBack();
    void Quit();

    // The chain, in order.
    void InitNotice();
    bool IsShowNoticePopup() const;
    int64_t GetPassedTimeSecFromShowNotice() const;  // milliseconds, despite the name
    void InitAffiliate();
    std::vector<Server::AffiliateEvent> GetShowAffiliateList();
    engine::Routine CShowAffiliatePopup(std::vector<Server::AffiliateEvent> events);
    void InitFrontAd();
    void CheckPopUpResetTime(const std::vector<Server::Popup>& valid);
    bool UseMorvoAppPopup() const;
    bool IsTimeToShowMorvoApp() const;
    std::vector<Server::Popup> GetValidMorvoAppPopupList() const;
    std::optional<Server::Popup> GetProperPopupInfo(std::vector<Server::Popup> valid);
    void ShowMorvoAppPopup(const Server::Popup& entry);
    void InitReviewInduce();
    void ShowReviewStarPopup(std::function<void()> onComplete = nullptr);
    int64_t GetPassedTimeSecFromLastSend() const;

    // Settings.
    void OnButtonSetting();

    // Stored numbers are decimal text; one that does not parse reads as the key's default.
    static int64_t StoredNumber(const std::string& key, int64_t def);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    const Server::InitResponse* Reply() const;
    void PulsePlayButton();
    // Closes the settings popup when it is the top popup; never one opened over it since.
    void CloseOwnSettingPopup();
};

}  // namespace Morvo::Module::CommonScene
