/*
 * Holds the widgets of a terms popup whose text setters fit each text as soon as it is set. It
 * therefore declares no layout pass of its own.
 */
#pragma once
// Terms in rich text with a title, a subtitle and one confirm button.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/popup_base.h"

namespace Morvo::Module::Popup::Scripts::Types {

class PrivacyPolicy : public PopupBase {
public:
    // None of the setters below resize it; they fit only the texts.
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> subTitleText;
    engine::Ref<engine::ui::Text> confirmText;
    engine::Ref<Core::CustomUIButton> confirmButton;

    void SetTitleText(const std::string& contents) override;
    void SetSubTitleText(const std::string& contents) override;
    void SetButton1Text(const std::string& contents) override;
    void AddListenerButton1(Callback endCallback) override;
};

}  // namespace Morvo::Module::Popup::Scripts::Types
