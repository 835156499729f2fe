/*
 * Runs a star rating popup on one shared value, _curSelectedStarIndex. Awake hooks two handlers to
 * each star button: the press stores the index and repaints the row, and the release hands the
 * stored index to the listeners. Setting the empty sprite clears the choice, and Update repeats
 * the layout while isUpdateRefresh is on.
 */
#include "modules/popup/review_star.h"

#include "modules/popup/popup_layout.h"

namespace Morvo::Module::Popup {
using namespace layout;

void ReviewStar::Awake() {
    PopupBase::Awake();
    for (size_t i = 0; i < startButtons.size(); ++i) {
        Core::CustomUIButton* star = startButtons[i].get();
        if (!star) continue;
        int index = static_cast<int>(i);
        star->activeSize = 1.0f;
        star->onPress.AddListener([this, index] {
            _curSelectedStarIndex = index;
            UpdateStarImage(index);
        });
        star->onRelease.AddListener([this] {
            // Nothing is reported when SetEmptyStarSpirte cleared the choice between press and
            // release.
            if (_curSelectedStarIndex == -1) return;
            int chosen = _curSelectedStarIndex;
            // Loops over a copy, so a listener may call AddListenerStar without breaking the
            // iteration.
            auto listeners = onClickStar;
            for (auto& f : listeners) f(chosen);
        });
    }
}

void ReviewStar::Update() {
    if (isUpdateRefresh) ResetPadding();
}

void ReviewStar::ResetPadding() {
    FitText(titleText.get());
    auto* title = RT(titleText.get());
    auto* row = starsRectTr.get();
    // The height counts the 67 used for the title's offset; a title of 50 and a row of 100 give
    // 327.
    SetSize(RT(backgroundImage.get()), W(row) + 260, H(title) + 67 + 42 + H(row) + 68);
    SetY(title, -67);
}

void ReviewStar::SetTitleText(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}

void ReviewStar::SetEmptyStarSpirte(std::shared_ptr<engine::Sprite> sprite) {
    for (auto& star : startButtons)
        if (star && star->scaleTarget) star->scaleTarget->SetSprite(sprite);
    _emptyStarSprite = std::move(sprite);
    _curSelectedStarIndex = -1;
    UpdateStarImage(-1);
}

void ReviewStar::SetColorStarSprite(std::shared_ptr<engine::Sprite> sprite) { _colorStarSprite = std::move(sprite); }

void ReviewStar::AddListenerStar(std::function<void(int)> callback) {
    if (callback) onClickStar.push_back(std::move(callback));
}

void ReviewStar::UpdateStarImage(int endIndex) {
    for (size_t i = 0; i < startButtons.size(); ++i) {
        Core::CustomUIButton* star = startButtons[i].get();
        if (!star || !star->scaleTarget) continue;
        // An endIndex of 2 fills stars 0, 1 and 2, while -1 fills none.
        bool filled = endIndex != -1 && static_cast<int>(i) <= endIndex;
        star->scaleTarget->SetSprite(filled ? _colorStarSprite : _emptyStarSprite);
    }
}

}  // namespace Morvo::Module::Popup
