/*
 * Maps the generic numbered buttons of PopupBase onto three settings entries. Texts and listeners
 * go through the overrides, while icons and the consent row's visibility have methods of their
 * own, so callers need the Setting type for those.
 */
#pragma once
// The settings buttons: like, privacy and the consent row.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/popup_base.h"

namespace Morvo::Module::Popup::Scripts::Types {

class Setting : public PopupBase {
public:
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Image> likeImage;
    engine::Ref<engine::ui::Image> privacyImage;
    engine::Ref<engine::ui::Text> likeText;
    engine::Ref<engine::ui::Text> privacyText;
    engine::Ref<engine::ui::Text> gdprSettingText;
    engine::Ref<Core::CustomUIButton> likeButton;
    engine::Ref<Core::CustomUIButton> privacyButton;
    engine::Ref<Core::CustomUIButton> gdprSettingButton;
    // Separate from gdprSettingButton so that the entire row can be hidden.
    engine::Ref<engine::GameObject> GdprSettingButtonRoot;
    // Container of the rows; its size alone decides the background's size.
    engine::Ref<engine::ui::RectTransform> buttonsRectTr;

    void ResetPadding() override;
    // The numbers start at 2 here, and each must match the SetButton text method with the same
    // number.
    void AddListenerButton2(Callback endCallback) override;
    void AddListenerButton3(Callback endCallback) override;
    void AddListenerButton4(Callback endCallback) override;
    void SetButton2Text(const std::string& contents) override;
    void SetButton3Text(const std::string& contents) override;
    void SetButton4Text(const std::string& contents) override;
    void SetLikeSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetPriavcySprite(std::shared_ptr<engine::Sprite> sprite);
    void GdprSettingButtonSetActive(bool enable);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Morvo::Module::Popup::Scripts::Types
