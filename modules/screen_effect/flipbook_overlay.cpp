/*
 * Runs one frame loop at a time, leaving what is drawn to the virtual steps of the derived
 * overlays.
 */
#include "modules/screen_effect/flipbook_overlay.h"

#include "engine/core/game_object.h"

namespace Morvo::Module::ScreenEffect {

void FlipbookOverlay::Awake() {
    _maxSpriteLen = static_cast<int>(animationSprites.size());
    _backgroundImage = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
}

void FlipbookOverlay::StartAnimation(float frameRate, bool activeBackground) {
    ActiveBackground(activeBackground);
    // Runs before the loop starts, so a rate stored by an override already sets the first wait.
    OnStartAnimation(frameRate);
    StopAnimation();
    _cLoopRefreshSprites = StartCoroutine(LoopRefreshSprites());
}

void FlipbookOverlay::StopAnimation() {
    if (_cLoopRefreshSprites.valid()) StopCoroutine(_cLoopRefreshSprites);
    _cLoopRefreshSprites = {};
}

engine::Routine FlipbookOverlay::LoopRefreshSprites() {
    for (;;) {
        // Waiting first keeps the starting frame up for a full interval: 0.1 s at rate 10.
        co_await engine::WaitForSeconds{FrameInterval()};
        Step();
    }
}

}  // namespace Morvo::Module::ScreenEffect
