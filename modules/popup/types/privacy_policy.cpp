#include "modules/popup/types/privacy_policy.h"

#include "modules/popup/popup_layout.h"

namespace Morvo::Module::Popup::Scripts::Types {

void PrivacyPolicy::SetTitleText(const std::string& contents) {
    if (!titleText) return;
    titleText->SetText(contents);
    // The template's texts start with no size: they take their content's.
    layout::FitText(titleText.get());
}
void PrivacyPolicy::SetSubTitleText(const std::string& contents) {
    if (!subTitleText) return;
    subTitleText->SetText(contents);
    // Its links are hit-tested against the laid-out text, so size it now, not next frame.
    layout::FitText(subTitleText.get());
}
void PrivacyPolicy::SetButton1Text(const std::string& contents) {
    if (!confirmText) return;
    confirmText->SetText(contents);
    layout::FitText(confirmText.get());
}
void PrivacyPolicy::AddListenerButton1(Callback endCallback) {
    AddCompletion(confirmButton.get(), std::move(endCallback));
}

}  // namespace Morvo::Module::Popup::Scripts::Types
