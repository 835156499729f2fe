/*
 * Fits a background around a title and one button. Layout runs in Awake and again in Update while
 * isUpdateRefresh is on, so changed texts are measured then.
 */
#include "modules/popup/types/simple_one_button.h"

#include "modules/popup/popup_layout.h"

namespace Morvo::Module::Popup::Scripts::Types {
using namespace layout;

void SimpleOneButton::Awake() {
    PopupBase::Awake();
    ResetPadding();
}

void SimpleOneButton::Update() {
    if (isUpdateRefresh) ResetPadding();
}

void SimpleOneButton::ResetPadding() {
    // Both texts are fitted first, because the sizes below are read from them.
    FitText(titleText.get());
    FitText(confirmText.get());
    auto* button = RT(confirmButton.get());
    auto* background = RT(backgroundImage.get());
    auto* title = RT(titleText.get());
    SetWidth(button, W(confirmText.get()) + 160);
    // A title of 300 by 60 and a button 120 high give 560 by 342, and the button then sits at -58.
    SetSize(background, W(title) + 260, H(title) + H(button) + 162);
    SetY(title, -67);
    SetY(button, -(H(background) / 2 - H(button) / 2 - 53));
}

void SimpleOneButton::SetTitleText(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}
void SimpleOneButton::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}
void SimpleOneButton::AddListenerButton1(Callback endCallback) {
    AddCompletion(confirmButton.get(), std::move(endCallback));
}

}  // namespace Morvo::Module::Popup::Scripts::Types
