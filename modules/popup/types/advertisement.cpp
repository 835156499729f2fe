/*
 * Lays out two picture popups through the same two helpers, one placing the button and one showing
 * the sprite. Each popup runs its layout in Awake and again in Update while isUpdateRefresh is on.
 * The sprite and button text setters change content only, so the button follows a new picture or
 * label at the next ResetPadding.
 */
#include "modules/popup/types/advertisement.h"

#include "modules/popup/popup_layout.h"

namespace Morvo::Module::Popup::Scripts::Types {
using namespace layout;

namespace {
// The button sits just below the picture and is as wide as its label allows.
void PlaceButtonUnderPicture(engine::ui::Image* picture, engine::ui::Text* label, Core::CustomUIButton* button) {
    // Fitted first because the button's width is read from the label: a label of 200 gives a
    // button of 360.
    FitText(label);
    auto* b = RT(button);
    SetWidth(b, W(label) + 160);
    // With a picture 600 high and a button 100 high this gives -330. Measured from a shared
    // centre, the button's top edge then overlaps the picture's bottom by 20.
    SetY(b, -(H(b) / 2 + H(picture) / 2 - 20));
}
void ShowSprite(engine::ui::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    image->SetSprite(std::move(sprite));
    // Must follow SetSprite, since the size comes from the new sprite.
    image->SetNativeSize();
}
}  // namespace

void Advertisement::Awake() {
    PopupBase::Awake();
    ResetPadding();
}
void Advertisement::Update() {
    if (isUpdateRefresh) ResetPadding();
}
void Advertisement::ResetPadding() {
    PlaceButtonUnderPicture(advertisementImage.get(), confirmText.get(), confirmButton.get());
}
void Advertisement::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    ShowSprite(advertisementImage.get(), std::move(sprite));
}
void Advertisement::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}
void Advertisement::AddListenerButton1(Callback endCallback) {
    AddCompletion(confirmButton.get(), std::move(endCallback));
}
void Advertisement::SetPopUpTitle(const std::string& contents) {
    if (!titleText) return;
    titleText->SetText(contents);
    FitText(titleText.get());  // built without a size: sized to the title, or it shows nothing
}

void Affiliate::Awake() {
    PopupBase::Awake();
    ResetPadding();
}
void Affiliate::Update() {
    if (isUpdateRefresh) ResetPadding();
}
void Affiliate::ResetPadding() {
    PlaceButtonUnderPicture(affiliateImage.get(), confirmText.get(), confirmButton.get());
}
void Affiliate::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    ShowSprite(affiliateImage.get(), std::move(sprite));
}
void Affiliate::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}
void Affiliate::AddListenerButton1(Callback endCallback) { AddCompletion(confirmButton.get(), std::move(endCallback)); }

}  // namespace Morvo::Module::Popup::Scripts::Types
