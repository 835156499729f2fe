/*
 * Turns plain texts, sprites and callbacks into finished popups. A builder asks the manager for a
 * type, gives up with null if that fails, and otherwise fills the returned popup through
 * PopupBase's virtual setters or, for features outside that interface, through the concrete type.
 * No creation callback is passed to CreatePopup, so filling happens after the popup is on the
 * stack and its opening tween has been set up. Icons come from the sprites loaded once in the
 * constructor.
 */
#include "modules/popup/popup_extension.h"

#include "engine/assets/resources.h"
#include "engine/core/debug.h"
#include "modules/popup/kidslock.h"
#include "modules/popup/popup_icons.h"
#include "modules/popup/popup_manager.h"
#include "modules/popup/review_input.h"
#include "modules/popup/review_star.h"
#include "modules/popup/types/advertisement.h"
#include "modules/popup/types/setting.h"

namespace Morvo::Module::Popup {

// The path members have their default values before this body runs, so they can be used here. A
// path that LoadPopupIcon doesn't know leaves its sprite null without stopping the rest. Changing
// a path member later doesn't reload its sprite.
PopupExtension::PopupExtension() {
    _warningCircleSpr = LoadPopupIcon(_warningCircleIconPath);
    _starEmptySpr = LoadPopupIcon(_starEmptyIconPath);
    _starColorSpr = LoadPopupIcon(_starColorIconPath);
    _kidslockCircleBlueSpr = LoadPopupIcon(_kidslockCircleBlueIconPath);
    _kidslockCircleGreenSpr = LoadPopupIcon(_kidslockCircleGreenIconPath);
    _kidslockCircleYellowSpr = LoadPopupIcon(_kidslockCircleYellowIconPath);
    _wifiSpr = LoadPopupIcon(_wifiIconPath);
    _settingLikeSpr = LoadPopupIcon(_settingLikeIconPath);
    _settingPrivacySpr = LoadPopupIcon(_settingPrivacyIconPath);
    _quitTaviSpr = LoadPopupIcon(_quitTaviIconPath);
}

namespace {
// Fetches the manager anew on each call, so no pointer to it is kept between builders.
PopupManager* M() { return PopupManager::Instance(); }
}  // namespace

// Common path of the exception, notification and app exit builders; they differ in the type and
// icon they pass.
PopupBase* PopupExtension::OneButton(int type, SpritePtr icon, const std::string& title, const std::string& button,
                                     Callback callback, int track, bool canRewind) {
    // The type travels as int because the header doesn't bring in EType; callers cast it one way
    // and this casts it back.
    PopupBase* p = M()->CreatePopup(static_cast<EType>(type), nullptr, track, canRewind);
    if (!p) return nullptr;
    // With a null icon the setter is skipped: the types without an icon would otherwise log the
    // misuse warning if they don't override SetSprite, and an icon that failed to load leaves the
    // template's image as it is.
    if (icon) p->SetSprite(std::move(icon));
    p->SetTitleText(title);
    p->SetButton1Text(button);
    p->AddListenerButton1(std::move(callback));
    return p;
}

// Passing the member sprite copies the shared pointer, so popups of this kind share one sprite
// object and the member stays filled for the next call.
PopupBase* PopupExtension::CreateInternetExceptionOrNull(const std::string& t, const std::string& b, Callback cb,
                                                         int track, bool canRewind) {
    return OneButton(static_cast<int>(EType::Exception), _wifiSpr, t, b, std::move(cb), track, canRewind);
}
// Same type as the internet exception, told apart by the warning icon.
PopupBase* PopupExtension::CreateRPCExceptionOrNull(const std::string& t, const std::string& b, Callback cb, int track,
                                                    bool canRewind) {
    return OneButton(static_cast<int>(EType::Exception), _warningCircleSpr, t, b, std::move(cb), track, canRewind);
}
PopupBase* PopupExtension::CreateServiceExceptionOrNull(const std::string& t, const std::string& b, Callback cb,
                                                        int track, bool canRewind) {
    return OneButton(static_cast<int>(EType::Exception), _warningCircleSpr, t, b, std::move(cb), track, canRewind);
}
// Uses the plain one-button type and passes no icon, so SetSprite is not called.
PopupBase* PopupExtension::CreateNotificationOrNull(const std::string& t, const std::string& b, Callback cb, int track,
                                                    bool canRewind) {
    return OneButton(static_cast<int>(EType::SimpleOneButton), nullptr, t, b, std::move(cb), track, canRewind);
}
PopupBase* PopupExtension::CreateAppExitOrNull(const std::string& t, const std::string& b, Callback cb, int track,
                                               bool canRewind) {
    return OneButton(static_cast<int>(EType::SimpleOneButton), nullptr, t, b, std::move(cb), track, canRewind);
}

PopupBase* PopupExtension::CreateAdvertisementOrNull(SpritePtr sprite, const std::string& popupTitle,
                                                     const std::string& b, Callback cb, int track, bool canRewind) {
    PopupBase* p = M()->CreatePopup(EType::Advertisement, nullptr, track, canRewind);
    if (!p) return nullptr;
    // SetPopUpTitle is not part of PopupBase, hence the cast. If the template's component is
    // another type, the title is skipped and the rest is still filled in.
    if (auto* ad = dynamic_cast<Scripts::Types::Advertisement*>(p)) ad->SetPopUpTitle(popupTitle);
    // Unlike in OneButton, the sprite is handed over even when it is null.
    p->SetSprite(std::move(sprite));
    p->SetButton1Text(b);
    p->AddListenerButton1(std::move(cb));
    return p;
}

PopupBase* PopupExtension::CreateAffiliateOrNull(SpritePtr sprite, const std::string& b, Callback cb, int track,
                                                 bool canRewind) {
    PopupBase* p = M()->CreatePopup(EType::Affiliate, nullptr, track, canRewind);
    if (!p) return nullptr;
    p->SetSprite(std::move(sprite));
    p->SetButton1Text(b);
    p->AddListenerButton1(std::move(cb));
    return p;
}

// Texts and callbacks pair up by button number: 2 is like, 3 is privacy and 4 is gdpr. Button 1 is
// not touched here. Keep both groups in step when reordering, or a label will run another button's
// action.
PopupBase* PopupExtension::CreateSettingOrNull(const std::string& like, const std::string& privacy,
                                               const std::string& gdpr, Callback likeCb, Callback privacyCb,
                                               Callback gdprCb, int track, bool canRewind) {
    PopupBase* p = M()->CreatePopup(EType::Setting, nullptr, track, canRewind);
    if (!p) return nullptr;
    p->SetButton2Text(like);
    p->SetButton3Text(privacy);
    p->SetButton4Text(gdpr);
    p->AddListenerButton2(std::move(likeCb));
    p->AddListenerButton3(std::move(privacyCb));
    p->AddListenerButton4(std::move(gdprCb));
    // The two icons go through setters of the concrete type, since PopupBase has a single
    // SetSprite without a button number.
    if (auto* s = dynamic_cast<Scripts::Types::Setting*>(p)) {
        s->SetLikeSprite(_settingLikeSpr);
        s->SetPriavcySprite(_settingPrivacySpr);
    }
    return p;
}

PopupBase* PopupExtension::CreateHomeOrNull(const std::string& t, const std::string& sub, const std::string& b,
                                            Callback cb, int track, bool canRewind) {
    PopupBase* p = M()->CreatePopup(EType::Home, nullptr, track, canRewind);
    if (!p) return nullptr;
    // The icon is fixed for this type; callers choose the texts and the callback.
    p->SetSprite(_quitTaviSpr);
    p->SetTitleText(t);
    p->SetSubTitleText(sub);
    p->SetButton1Text(b);
    p->AddListenerButton1(std::move(cb));
    return p;
}

PopupBase* PopupExtension::CreatePrivacyPolicyOrNull(const std::string& t, const std::string& sub, const std::string& b,
                                                     Callback cb, int track, bool canRewind) {
    // No sprite is set, so whatever picture the template has stays.
    PopupBase* p = M()->CreatePopup(EType::PrivacyPolicy, nullptr, track, canRewind);
    if (!p) return nullptr;
    p->SetTitleText(t);
    p->SetSubTitleText(sub);
    p->SetButton1Text(b);
    p->AddListenerButton1(std::move(cb));
    return p;
}

Kidslock* PopupExtension::CreateKidslockOrNull(const std::string& t, const std::string& yellow,
                                               const std::string& green, const std::string& blue, Callback success,
                                               int track, bool canRewind) {
    // dynamic_cast gives null for a null pointer, so the one check below covers both a popup that
    // wasn't made and a component of another type.
    auto* k = dynamic_cast<Kidslock*>(M()->CreatePopup(EType::Kidslock, nullptr, track, canRewind));
    if (!k) return nullptr;
    k->SetQuestion(t, yellow, green, blue);
    // Circles are numbered 1 yellow, 2 green, 3 blue, the same order as the texts given to
    // SetQuestion; changing one order without the other would pair a text with the wrong colour.
    k->SetCircle1Sprite(_kidslockCircleYellowSpr);
    k->SetCircle2Sprite(_kidslockCircleGreenSpr);
    k->SetCircle3Sprite(_kidslockCircleBlueSpr);
    k->AddListenerSuccess(std::move(success));
    return k;
}

ReviewStar* PopupExtension::CreateReviewStarOrNull(const std::string& t, std::function<void(int)> starCallback,
                                                   int track, bool canRewind) {
    auto* r = dynamic_cast<ReviewStar*>(M()->CreatePopup(EType::ReviewStar, nullptr, track, canRewind));
    if (!r) return nullptr;
    r->SetTitleText(t);
    // Both star pictures are supplied before the listener is added, so the popup has its filled
    // and empty looks by the time a star can report.
    r->SetColorStarSprite(_starColorSpr);
    r->SetEmptyStarSpirte(_starEmptySpr);
    // The callback takes an int instead of the popup, so it doesn't go through PopupBase::Callback
    // like the button handlers.
    r->AddListenerStar(std::move(starCallback));
    return r;
}

ReviewInput* PopupExtension::CreateReviewInputOrNull(const std::string& t, const std::string& b,
                                                     const std::string& placeholder, Callback cb, int track,
                                                     bool canRewind) {
    auto* r = dynamic_cast<ReviewInput*>(M()->CreatePopup(EType::ReviewInput, nullptr, track, canRewind));
    if (!r) return nullptr;
    // Title, button text and button callback use the common setters; the placeholder needs the
    // concrete type, which is why the cast comes first.
    r->SetTitleText(t);
    r->SetButton1Text(b);
    r->SetPlaceholderText(placeholder);
    r->AddListenerButton1(std::move(cb));
    return r;
}

}  // namespace Morvo::Module::Popup
