/*
 * Sizes the settings background around its rows and routes numbered button calls to named widgets.
 * Number 2 is like, 3 is privacy and 4 is the consent button, for texts and listeners alike.
 * Layout runs in Awake and again in Update while isUpdateRefresh is on.
 */
#include "modules/popup/types/setting.h"

#include "modules/popup/popup_layout.h"

namespace Morvo::Module::Popup::Scripts::Types {
using namespace layout;

void Setting::Awake() {
    PopupBase::Awake();
    ResetPadding();
}
void Setting::Update() {
    if (isUpdateRefresh) ResetPadding();
}
void Setting::ResetPadding() {
    auto* rows = buttonsRectTr.get();
    // Rows of 500 by 300 give a background of 592 by 492.
    SetSize(RT(backgroundImage.get()), W(rows) + 92, H(rows) + 192);
}

void Setting::AddListenerButton2(Callback endCallback) { AddCompletion(likeButton.get(), std::move(endCallback)); }
void Setting::AddListenerButton3(Callback endCallback) { AddCompletion(privacyButton.get(), std::move(endCallback)); }
void Setting::AddListenerButton4(Callback endCallback) {
    AddCompletion(gdprSettingButton.get(), std::move(endCallback));
}
void Setting::SetButton2Text(const std::string& contents) {
    if (likeText) likeText->SetText(contents);
}
void Setting::SetButton3Text(const std::string& contents) {
    if (privacyText) privacyText->SetText(contents);
}
void Setting::SetButton4Text(const std::string& contents) {
    if (gdprSettingText) gdprSettingText->SetText(contents);
}
void Setting::SetLikeSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (likeImage) likeImage->SetSprite(std::move(sprite));
}
void Setting::SetPriavcySprite(std::shared_ptr<engine::Sprite> sprite) {
    if (privacyImage) privacyImage->SetSprite(std::move(sprite));
}
void Setting::GdprSettingButtonSetActive(bool enable) {
    // Switches the row's root object, not just its button. The background is measured again only
    // at the next ResetPadding.
    if (GdprSettingButtonRoot) GdprSettingButtonRoot->SetActive(enable);
}

}  // namespace Morvo::Module::Popup::Scripts::Types
