/*
 * Stacks an icon, a title, a subtitle and a button, and sizes the background around them. Awake
 * stores the transforms and runs the first layout; Update repeats it while isUpdateRefresh is on.
 * The setters change content only, which the next ResetPadding measures.
 */
#include "modules/popup/types/home.h"

#include "modules/popup/popup_layout.h"

namespace Morvo::Module::Popup::Scripts::Types {
using namespace layout;

void Home::Awake() {
    PopupBase::Awake();
    _titleImageRectTr = RT(titleImage.get());
    _titleTextRectTr = RT(titleText.get());
    _subTitleTextRectTr = RT(subTitleText.get());
    _confirmButtonRectTr = RT(confirmButton.get());
    // Has to come after the assignments above, since the layout reads the stored transforms.
    ResetPadding();
}

void Home::Update() {
    if (isUpdateRefresh) ResetPadding();
}

void Home::ResetPadding() {
    FitText(titleText.get());
    FitText(subTitleText.get());
    FitText(confirmText.get());
    auto* background = RT(backgroundImage.get());
    auto* icon = _titleImageRectTr.get();
    auto* title = _titleTextRectTr.get();
    auto* subtitle = _subTitleTextRectTr.get();
    auto* button = _confirmButtonRectTr.get();
    // The width follows the title alone; the subtitle and textInterval add only to the height.
    SetSize(background, W(title) + 260, H(title) + H(icon) + 204 + textInterval + H(subtitle) + H(button));
    SetY(icon, -67);
    float titleY = -109 - H(icon);
    SetY(title, titleY);
    // With an icon of 100, a title of 60 and an interval of 10, the title sits at -209 and the
    // subtitle at -279.
    SetY(subtitle, titleY - H(title) - textInterval);
    SetWidth(button, W(confirmText.get()) + 160);
    SetY(button, -(H(background) / 2 - H(button) / 2 - 53));
}

void Home::SetTitleText(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}
void Home::SetSubTitleText(const std::string& contents) {
    if (subTitleText) subTitleText->SetText(contents);
}
void Home::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!titleImage) return;
    titleImage->SetSprite(std::move(sprite));
    titleImage->SetNativeSize();
}
void Home::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}
void Home::AddListenerButton1(Callback endCallback) { AddCompletion(confirmButton.get(), std::move(endCallback)); }

}  // namespace Morvo::Module::Popup::Scripts::Types
