/*
 * Ties a list of star buttons to two sprites and one chosen index. Callers supply the sprites and
 * listeners, and the popup repaints and reports through them. CurSelectedStarIndex can be read at
 * any time between those events.
 */
#pragma once
// A row of stars: pressing a star fills it and every star before it; releasing reports the
// chosen star's index.
#include <functional>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/popup_base.h"

namespace Morvo::Module::Popup {

class ReviewStar : public PopupBase {
public:
    engine::Ref<engine::ui::Image> backgroundImage;
    // The position in the vector is the reported index. Handlers are attached in Awake, so it must
    // be filled by then.
    std::vector<engine::Ref<Core::CustomUIButton>> startButtons;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::RectTransform> starsRectTr;

    int CurSelectedStarIndex() const { return _curSelectedStarIndex; }
    void SetEmptyStarSpirte(std::shared_ptr<engine::Sprite> sprite);
    void SetColorStarSprite(std::shared_ptr<engine::Sprite> sprite);
    void AddListenerStar(std::function<void(int)> callback);
    void UpdateStarImage(int endIndex);

    void ResetPadding() override;
    void SetTitleText(const std::string& contents) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<engine::Sprite> _colorStarSprite;
    std::shared_ptr<engine::Sprite> _emptyStarSprite;
    // Zero-based, with -1 while no star is chosen.
    int _curSelectedStarIndex = -1;
    std::vector<std::function<void(int)>> onClickStar;
};

}  // namespace Morvo::Module::Popup
