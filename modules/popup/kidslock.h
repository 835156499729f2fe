#pragma once
// Parental gate: names three colours in a random order; only touching the circles in that
// order gets through. A wrong order shakes the popup and asks again; the third wrong answer
// closes it as its exit button would.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/popup_base.h"

namespace Morvo::Module::Popup {

class Kidslock : public PopupBase {
public:
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<Core::CustomUIButton> circle1Button;
    engine::Ref<Core::CustomUIButton> circle2Button;
    engine::Ref<Core::CustomUIButton> circle3Button;
    engine::Ref<engine::ui::RectTransform> buttonsRect;

    static constexpr engine::Color ACTIVE_COLOR{1, 1, 1, 1};
    static constexpr engine::Color INACTIVE_COLOR{0.75f, 0.75f, 0.75f, 1};

    void SetQuestion(const std::string& contents, const std::string& yellow, const std::string& green,
                     const std::string& blue);
    void ResetQuestion();
    void SetCircle1Sprite(std::shared_ptr<engine::Sprite> sprite);
    void SetCircle2Sprite(std::shared_ptr<engine::Sprite> sprite);
    void SetCircle3Sprite(std::shared_ptr<engine::Sprite> sprite);
    void AddListenerSuccess(Callback successCallback);
    void OnTouchColorButton(Core::CustomUIButton* btn, int index);
    static bool IsEqualList(const std::vector<int>& a, const std::vector<int>& b);

    void ResetPadding() override;
    void SetSubTitleText(const std::string& contents) override { PopupBase::SetSubTitleText(contents); }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) override { PopupBase::SetSprite(std::move(sprite)); }

    // Read by tests: the asked order and the touches so far (colour indices).
    const std::vector<int>& correctList() const { return _correctList; }
    const std::vector<int>& touchList() const { return _touchList; }
    int wrongCount() const { return _wrongCount; }
    Core::CustomUIButton* Circle(int colourIndex) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Shake();
    void OnShakeEnd();

    engine::Ref<engine::ui::RectTransform> _titleTextRectTr;
    std::vector<int> _correctList;
    std::vector<int> _touchList;
    int _wrongCount = 0;
    Callback _successCallback;
    std::string _contents;
    std::string _yellow, _green, _blue;
};

}  // namespace Morvo::Module::Popup
