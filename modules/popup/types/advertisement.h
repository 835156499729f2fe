/*
 * Declares two sibling popups that both derive directly from PopupBase and share no members of
 * their own. In each, the picture's height and the label's width decide where the button sits and
 * how wide it is.
 */
#pragma once
// Cross-promotion picture with a title and one confirm button; and the affiliate event
// picture, which lays out the same way without a title.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/popup_base.h"

namespace Morvo::Module::Popup::Scripts::Types {

class Advertisement : public PopupBase {
public:
    // Its height sets the button's vertical position in ResetPadding.
    engine::Ref<engine::ui::Image> advertisementImage;
    engine::Ref<engine::ui::Text> confirmText;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<Core::CustomUIButton> confirmButton;

    void ResetPadding() override;
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) override;
    void SetButton1Text(const std::string& contents) override;
    void AddListenerButton1(Callback endCallback) override;
    // Fits the title at once, because ResetPadding does not touch it.
    void SetPopUpTitle(const std::string& contents);

protected:
    void Awake() override;
    void Update() override;
};

// Kept apart from Advertisement, so a layout change meant for both belongs in the helpers they
// share.
class Affiliate : public PopupBase {
public:
    engine::Ref<engine::ui::Image> affiliateImage;
    engine::Ref<engine::ui::Text> confirmText;
    engine::Ref<Core::CustomUIButton> confirmButton;

    void ResetPadding() override;
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) override;
    void SetButton1Text(const std::string& contents) override;
    void AddListenerButton1(Callback endCallback) override;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Morvo::Module::Popup::Scripts::Types
