/*
 * Steps a looping picture and a four-state caption, both moved on by the same Step at the rate
 * that OnStartAnimation takes from the caller.
 */
#include "modules/screen_effect/loading_sprite_nobg.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "modules/resolution/resolution_manager.h"

void LoadingSpriteNoBG::Awake() {
    FlipbookOverlay::Awake();
    Morvo::Module::Resolution::ResolutionManager::Instance();
}

void LoadingSpriteNoBG::Reset() {
    _curSpriteIndex = 0;
    if (animationImage) animationImage->SetSprite(animationSprites.empty() ? nullptr : animationSprites.front());
    // Drops the last show's rate, so Reset has to come before OnStartAnimation brings the new one.
    FrameRate = 0;
}

void LoadingSpriteNoBG::ActiveBackground(bool active) {
    float a = _backgroundImage ? _backgroundImage->alpha() : 0.0f;
    if (active && a == 1.0f)
        engine::Debug::LogWarning("이미 Background가 활성화 되어 있습니다.");
    else if (!active && a == 0.0f)
        engine::Debug::LogWarning("이미 Background가 비활성화 되어 있습니다.");
}

void LoadingSpriteNoBG::RefreshSprites() {
    if (_maxSpriteLen <= 0 || !animationImage) return;
    // With a length of 4, index 3 goes to (3 + 1) % 4 = 0.
    _curSpriteIndex = (_curSpriteIndex + 1) % _maxSpriteLen;
    animationImage->SetSprite(animationSprites[static_cast<size_t>(_curSpriteIndex)]);
}

void LoadingSpriteNoBG::RefreshTextStrings() {
    _curTextIndex = (_curTextIndex + 1) % 4;
    if (loadingText) loadingText->SetText(animationStrings[static_cast<size_t>(_curTextIndex)]);
}
