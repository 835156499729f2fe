#pragma once
// A short review text of at most five lines with a character counter; its send button is
// enabled only while the text holds more than white space.
#include <optional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/popup_base.h"

namespace Morvo::Module::Popup {

class ReviewInput : public PopupBase {
public:
    int LIMITED_INPUT_TEXT_LEN = 200;
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Image> buttonImage;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> confirmText;
    engine::Ref<engine::ui::Text> textLimitText;
    engine::Ref<engine::ui::Text> placeholderText;
    std::shared_ptr<engine::Sprite> activeButtonSprite;
    std::shared_ptr<engine::Sprite> inactiveButtonSprite;
    engine::Ref<Core::CustomUIButton> confirmButton;
    engine::Ref<engine::ui::InputField> contentsInput;
    int FORCE_NEWLINE_LIMIT = 5;

    void SetPlaceholderText(const std::string& contents);
    void SetTouchableSendButton(bool enable);
    void OnInputTextChanged(const std::string& value);

    void ResetPadding() override;
    void SetTitleText(const std::string& contents) override;
    void SetButton1Text(const std::string& contents) override;
    void AddListenerButton1(Callback endCallback) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::optional<std::string> _prevInputFieldValue;
};

}  // namespace Morvo::Module::Popup
