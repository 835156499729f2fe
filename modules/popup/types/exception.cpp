/*
 * Stacks an icon, a title and a button on a background sized to hold them. Awake only stores the
 * transforms, and Update runs ResetPadding while isUpdateRefresh is on. The setters change content
 * and leave the layout to that pass.
 */
#include "modules/popup/types/exception.h"

#include "modules/popup/popup_layout.h"

namespace Morvo::Module::Popup::Scripts::Types {
using namespace layout;

void Exception::Awake() {
    PopupBase::Awake();
    // Its first layout comes with the first frame.
    _titleImageRectTr = RT(titleImage.get());
    _titleTextRectTr = RT(titleText.get());
    _confirmButtonRectTr = RT(confirmButton.get());
}

void Exception::Update() {
    if (isUpdateRefresh) ResetPadding();
}

void Exception::ResetPadding() {
    FitText(titleText.get());
    FitText(confirmText.get());
    auto* background = RT(backgroundImage.get());
    auto* icon = _titleImageRectTr.get();
    auto* title = _titleTextRectTr.get();
    auto* button = _confirmButtonRectTr.get();
    // The 204 is made of 67 above the icon, 42 under it, 42 under the title and 53 below the
    // button.
    SetSize(background, W(title) + 260, H(title) + H(icon) + 204 + H(button));
    SetY(icon, -67);
    SetY(title, -109 - H(icon));
    SetWidth(button, W(confirmText.get()) + 160);
    // Needs the background's new height: 484 with a button of 120 gives -129, leaving 53 beneath.
    SetY(button, -(H(background) / 2 - H(button) / 2 - 53));
}

void Exception::SetTitleText(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}
void Exception::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!titleImage) return;
    titleImage->SetSprite(std::move(sprite));
    titleImage->SetNativeSize();
}
void Exception::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}
void Exception::AddListenerButton1(Callback endCallback) { AddCompletion(confirmButton.get(), std::move(endCallback)); }

}  // namespace Morvo::Module::Popup::Scripts::Types
