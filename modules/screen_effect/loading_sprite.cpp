#include "modules/screen_effect/loading_sprite.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace Morvo::Module::ScreenEffect {

void LoadingSprite::Show(int index) {
    if (!animationImage) return;
    std::shared_ptr<engine::Sprite> s;
    if (index >= 0 && index < static_cast<int>(animationSprites.size()))
        s = animationSprites[static_cast<size_t>(index)];
    animationImage->SetSprite(s);
    // An empty frame has no size to take; it just shows nothing for its period.
    if (s) animationImage->SetNativeSize();
}

void LoadingSprite::Reset() {
    _curSpriteIndex = 0;
    Show(0);
}

void LoadingSprite::ActiveBackground(bool active) {
    if (!_backgroundImage) return engine::Debug::LogWarning("LoadingSprite: no background image");
    float a = _backgroundImage->alpha();
    if (active && a == 1.0f) return engine::Debug::LogWarning("이미 Background가 활성화 되어 있습니다.");
    if (!active && a == 0.0f) return engine::Debug::LogWarning("이미 Background가 비활성화 되어 있습니다.");
    _backgroundImage->SetColor({1, 1, 1, active ? 1.0f : 0.0f});
}

void LoadingSprite::RefreshSprites() {
    if (_maxSpriteLen <= 0) return;
    // Reset already shows frame 0, so each step moves on first: the first change comes one
    // period after the show. A rate of 0 waits for ever: frame 0 stays until the overlay is
    // hidden.
    _curSpriteIndex = (_curSpriteIndex + 1) % _maxSpriteLen;
    Show(_curSpriteIndex);
}

}  // namespace Morvo::Module::ScreenEffect
