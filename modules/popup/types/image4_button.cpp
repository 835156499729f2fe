/*
 * Wires image buttons so that a click moves the marks to the chosen one and then calls
 * onClickButton. The buttons must be in place before Start, while the callback is looked up at
 * each click and may be set later.
 */
#include "modules/popup/types/image4_button.h"

namespace Morvo::Module::Popup::Scripts::Types {

void Image4Button::Start() {
    PopupBase::Start();
    for (size_t i = 0; i < imageButtons.size(); ++i) {
        if (!imageButtons[i].button) continue;
        int index = static_cast<int>(i);
        imageButtons[i].button->onClick.AddListener([this, index] { OnClickImageButton(index); });
    }
}

void Image4Button::Check(int mapIndex) {
    for (size_t i = 0; i < imageButtons.size(); ++i) {
        // An index that matches no button, such as -1, clears all the marks.
        bool on = static_cast<int>(i) == mapIndex;
        if (imageButtons[i].dim) imageButtons[i].dim->gameObject()->SetActive(on);
        if (imageButtons[i].check) imageButtons[i].check->gameObject()->SetActive(on);
    }
}

void Image4Button::OnClickImageButton(int index) {
    Check(index);
    if (onClickButton) onClickButton(index);
}

}  // namespace Morvo::Module::Popup::Scripts::Types
