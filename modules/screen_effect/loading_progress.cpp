/*
 * Drives the frame and slider loops as two separate routines that share FrameRate and read it
 * before each wait. StartAnimation replaces running loops but leaves the current frame and slider
 * value alone; Reset puts those back to the start.
 */
#include "modules/screen_effect/loading_progress.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace Morvo::Module::ScreenEffect {

namespace {
// Steps summed in float can land a hair below 1 (0.01 x 100 does); a full bar must still
// count as full, or it would sit clamped at 1 for an extra step.
constexpr float kFullEpsilon = 1e-4f;
}  // namespace

// The count is fixed here, so the sprites must be assigned before and the list not shortened
// afterwards.
void LoadingProgress::Awake() { _maxSpriteLen = static_cast<int>(animationSprites.size()); }

void LoadingProgress::Reset() {
    _curSpriteIndex = 0;
    if (animationImage) animationImage->SetSprite(animationSprites.empty() ? nullptr : animationSprites.front());
    if (slider) slider->SetValue(0);
    FrameRate = 0;
    SliderMoveAmount = 0;
}

engine::ui::Slider* LoadingProgress::StartAnimation(float frameRate, float sliderMoveAmount, bool autoSliding) {
    FrameRate = frameRate;
    SliderMoveAmount = sliderMoveAmount;
    // Stopping both first prevents doubled stepping after a restart and ends an earlier slider
    // loop when autoSliding is now off.
    StopAnimation();
    _cLoopRefreshSprites = StartCoroutine(LoopRefreshSprites());
    if (autoSliding) _cLoopRefreshSlider = StartCoroutine(LoopRefreshSlider());
    return slider.get();
}

void LoadingProgress::StopAnimation() {
    if (_cLoopRefreshSprites.valid()) StopCoroutine(_cLoopRefreshSprites);
    if (_cLoopRefreshSlider.valid()) StopCoroutine(_cLoopRefreshSlider);
    _cLoopRefreshSprites = {};
    _cLoopRefreshSlider = {};
}

void LoadingProgress::RefreshSprites() {
    if (_maxSpriteLen <= 0 || !animationImage) return;
    // With three frames the index runs 0, 1, 2, 0.
    _curSpriteIndex = (_curSpriteIndex + 1) % _maxSpriteLen;
    animationImage->SetSprite(animationSprites[static_cast<size_t>(_curSpriteIndex)]);
}

void LoadingProgress::RefreshSlider() {
    if (!slider) return;
    float v = slider->value() + SliderMoveAmount;
    // The step that would fill the bar empties it instead: at 0.05 per step, 0.95 is followed by
    // 0, and a round takes 20 steps.
    slider->SetValue(v >= 1.0f - kFullEpsilon ? 0.0f : v);
}

engine::Routine LoadingProgress::LoopRefreshSprites() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f / FrameRate};
        RefreshSprites();
    }
}

engine::Routine LoadingProgress::LoopRefreshSlider() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f / FrameRate};
        RefreshSlider();
    }
}

}  // namespace Morvo::Module::ScreenEffect
