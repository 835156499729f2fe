#pragma once
// The canvas button of the game: shrinks while pressed, clicks, refuses presses that come too
// fast, and raises press, release and completion (the click) events.
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "modules/core/ui_button_state.h"

namespace engine {
class AudioSource;
namespace ui {
class Image;
}
}  // namespace engine

namespace Morvo::Module::Core {

class CustomUIButton : public UIButtonState {
public:
    static inline float INACTIVE_SIZE = 1.0f;
    static inline float ACTIVE_SIZE = 0.8f;
    static constexpr const char* CLICK_CLIP_PATH = "PopupResources/Sound/DefaultButton";

    float SCALING_DURATION = 0.3f;
    engine::Ref<engine::ui::Image> scaleTarget;
    engine::Ref<engine::AudioSource> audioSource;
    bool isBasedScale = false;
    bool once = false;
    bool Interactouble = true;
    float inactiveSize = INACTIVE_SIZE;
    float activeSize = ACTIVE_SIZE;
    engine::Event<> onPress;
    engine::Event<> onRelease;
    engine::Event<> onComplete;
    int pressAllowElapsedMilliSec = 1000;

    bool PlayedOnce() const { return _playedOnce; }
    void SetPlayedOnce(bool v) { _playedOnce = v; }

    // The click; also invoked by the back key.
    void OnComplete();

    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    // For builders that set scaleTarget after the component was added.
    void SetScaleTarget(engine::ui::Image* target);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void CaptureOrigin();
    void ScaleTo(float factor);
    void ScaleBack(bool complete);
    void PlayClick();

    bool _playedOnce = false;
    bool _isPressed = true;
    bool _isEnter = true;
    engine::Stopwatch sw;
    engine::Vector2 _originTargetSize;
    engine::Vector3 _originTargetScale{1, 1, 1};
    // The pivot the target had when the button was created; every scale tween ends on it.
    engine::Vector2 _originTargetPivot{0.5f, 0.5f};
    bool _originCaptured = false;
};

}  // namespace Morvo::Module::Core
