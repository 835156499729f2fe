/*
 * Holds the widgets of a confirmation popup along with the transforms its layout works on. Content
 * goes in through the PopupBase overrides, and ResetPadding turns the measured sizes into
 * positions.
 */
#pragma once
// Confirmation with an icon, a title, a subtitle and one confirm button.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/popup_base.h"

namespace Morvo::Module::Popup::Scripts::Types {

class Home : public PopupBase {
public:
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Image> titleImage;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> subTitleText;
    engine::Ref<engine::ui::Text> confirmText;
    engine::Ref<Core::CustomUIButton> confirmButton;
    // Gap between title and subtitle. It is used both in the subtitle's position and in the
    // background's height, so the two stay in step.
    float textInterval = 0;

    void ResetPadding() override;
    void SetTitleText(const std::string& contents) override;
    void SetSubTitleText(const std::string& contents) override;
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) override;
    void SetButton1Text(const std::string& contents) override;
    void AddListenerButton1(Callback endCallback) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // These four are filled in Awake from the widgets above, so a widget swapped later is not
    // picked up by the layout.
    engine::Ref<engine::ui::RectTransform> _titleImageRectTr;
    engine::Ref<engine::ui::RectTransform> _titleTextRectTr;
    engine::Ref<engine::ui::RectTransform> _subTitleTextRectTr;
    engine::Ref<engine::ui::RectTransform> _confirmButtonRectTr;
};

}  // namespace Morvo::Module::Popup::Scripts::Types
