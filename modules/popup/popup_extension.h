/*
 * Holds the icon sprites for the lifetime of the builder object and offers creation calls that
 * return raw pointers. The popup itself lives in the scene and is destroyed through the manager,
 * so a caller must neither delete the pointer nor use it after the popup closes. Tracking options
 * are passed straight to PopupManager::CreatePopup.
 */
#pragma once
// The popup builders: one call per use case, each making a popup of the right type and
// filling its icon, texts and callbacks. Null when no popup was made.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "modules/popup/popup_base.h"

namespace Morvo::Module::Popup {

// Forward declarations are enough for returning pointers; a caller that uses their members, or
// converts them to PopupBase*, must include their own headers.
class Kidslock;
class ReviewStar;
class ReviewInput;

// PopupManager::Extension() makes one of these on first use and keeps it, so the icons are loaded
// once for that instance.
class PopupExtension {
public:
    using Callback = PopupBase::Callback;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Loads the icons right away; resources should be ready before the first construction.
    PopupExtension();

    // track groups popups: opening one with track 2 while the top popup also has track 2 hides the
    // lower one. canRewind on that lower popup brings it back when the upper one closes; without
    // it, it is destroyed then. The default -1 keeps a popup out of any group.
    PopupBase* CreateInternetExceptionOrNull(const std::string& titleTextContents,
                                             const std::string& buttonTextContents, Callback buttonCallback,
                                             int track = -1, bool canRewind = false);
    PopupBase* CreateRPCExceptionOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                        Callback buttonCallback, int track = -1, bool canRewind = false);
    PopupBase* CreateServiceExceptionOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                            Callback buttonCallback, int track = -1, bool canRewind = false);
    // The callback gets the popup and may be empty. It does not close the popup by itself; a
    // handler that should do so has to call the manager.
    PopupBase* CreateNotificationOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                        Callback buttonCallback, int track = -1, bool canRewind = false);
    PopupBase* CreateAppExitOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                   Callback buttonCallback, int track = -1, bool canRewind = false);
    // The title here is for a setter found on the Advertisement type alone, not for SetTitleText.
    PopupBase* CreateAdvertisementOrNull(SpritePtr advertisementSprite, const std::string& popupTitle,
                                         const std::string& buttonTextContents, Callback buttonCallback, int track = -1,
                                         bool canRewind = false);
    PopupBase* CreateAffiliateOrNull(SpritePtr affiliateSprite, const std::string& buttonTextContents,
                                     Callback buttonCallback, int track = -1, bool canRewind = false);
    // The three texts and three callbacks are in the same order: like, privacy, gdpr. The types
    // are alike, so a swapped pair still compiles.
    PopupBase* CreateSettingOrNull(const std::string& likeButtonTextContents, const std::string& privacyTextContents,
                                   const std::string& gdprSettingText, Callback likeButtonCallback,
                                   Callback privacyButtonCallback, Callback gdprSettingButtonCallback, int track = -1,
                                   bool canRewind = false);
    PopupBase* CreateHomeOrNull(const std::string& titleTextContents, const std::string& subTextContents,
                                const std::string& buttonTextContents, Callback buttonCallback, int track = -1,
                                bool canRewind = false);
    PopupBase* CreatePrivacyPolicyOrNull(const std::string& titleTextContents, const std::string& subTextContents,
                                         const std::string& buttonTextContents, Callback buttonCallback, int track = -1,
                                         bool canRewind = false);
    // The colour texts are taken as yellow, green, blue; all are plain strings, so the compiler
    // won't catch a mix-up.
    Kidslock* CreateKidslockOrNull(const std::string& titleTextContents, const std::string& yellow,
                                   const std::string& green, const std::string& blue, Callback successCallback,
                                   int track = -1, bool canRewind = false);
    // starCallback receives an int from the star popup in place of the popup pointer.
    ReviewStar* CreateReviewStarOrNull(const std::string& titleTextContents, std::function<void(int)> starCallback,
                                       int track = -1, bool canRewind = false);
    // The result is the concrete type, so a button callback given the base pointer must cast to
    // reach members beyond PopupBase.
    ReviewInput* CreateReviewInputOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                         const std::string& placeholderTextContents, Callback buttonCallback,
                                         int track = -1, bool canRewind = false);

    // Resource paths without a file extension. Each must name a loadable sprite or match a key of
    // the table in popup_icons.cpp exactly; otherwise the icon is null and a warning is logged.
    std::string _warningCircleIconPath = "PopupResources/Icon/warning_circle";
    std::string _starEmptyIconPath = "PopupResources/Icon/star_empty";
    std::string _starColorIconPath = "PopupResources/Icon/star_color";
    std::string _kidslockCircleBlueIconPath = "PopupResources/Icon/kidslock_circle_blue";
    std::string _kidslockCircleGreenIconPath = "PopupResources/Icon/kidslock_circle_green";
    std::string _kidslockCircleYellowIconPath = "PopupResources/Icon/kidslock_circle_yellow";
    std::string _wifiIconPath = "PopupResources/Icon/wifi";
    std::string _settingLikeIconPath = "PopupResources/Icon/setting_like";
    std::string _settingPrivacyIconPath = "PopupResources/Icon/setting_privacy";
    std::string _quitTaviIconPath = "PopupResources/Icon/quit_tavi";

    // Filled by the constructor and shared with the popups; an entry can be null if its path is
    // unknown.
    SpritePtr _warningCircleSpr, _starEmptySpr, _starColorSpr, _kidslockCircleBlueSpr, _kidslockCircleGreenSpr,
        _kidslockCircleYellowSpr, _wifiSpr, _settingLikeSpr, _settingPrivacySpr, _quitTaviSpr;

private:
    // type is an EType value cast to int, which keeps that enum out of this header.
    PopupBase* OneButton(int type, SpritePtr icon, const std::string& title, const std::string& button,
                         Callback callback, int track, bool canRewind);
};

}  // namespace Morvo::Module::Popup
