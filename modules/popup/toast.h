#pragma once
// A short message near the bottom of the screen: shown at full strength for a while, then
// faded out and removed. Not a popup: no input, no stack, no dimming.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/popup/define.h"

namespace Morvo::Module::Popup {

class Toast : public engine::Behaviour {
public:
    Toast* SetBackgroundColor(engine::Color32 color);
    Toast* SetTextColor(engine::Color32 color);
    Toast* SetFontSize(int size);
    Toast* SetDuration(float duration);

    void Build();
    void Show(const std::string& message, std::function<void()> endCallback = nullptr);
    void Show(const std::string& message, float duration, std::function<void()> endCallback = nullptr);
    void FadeOut(float duration, std::function<void()> action = nullptr);

    engine::ui::Image* background() const { return _background.get(); }
    engine::ui::Text* messageText() const { return _msgText.get(); }
    float showDuration() const { return _showDuration; }
    bool isInit() const { return _isInit; }

    static engine::Color ToColor(engine::Color32 c);

protected:
    void Awake() override;

private:
    // The end state: transparent, called back, removed. Reached also when the fade is killed.
    void Finish();

    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Text> _msgText;
    float _showDuration = Define::TOAST_DURATION;
    bool _isInit = false;
    bool _finished = false;
    std::function<void()> _action;
};

}  // namespace Morvo::Module::Popup
