/*
 * Turns a counter that alternates between 0 and 1, together with the selected character, into one
 * index of a flat sprite list, and switches the background through its alpha.
 */
#include "game/scene_move/zaridar_loading_sprite.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "game/data/game_data.h"

namespace Zaridar {

using engine::Debug;

void ZaridarLoadingSprite::Show(int index) {
    if (!animationImage) return;
    if (index < 0 || index >= _maxSpriteLen || index >= static_cast<int>(animationSprites.size())) {
        Debug::LogError(fmt::format("ZaridarLoadingSprite: no frame {0}", index));
        return;
    }
    animationImage->SetSprite(animationSprites[static_cast<size_t>(index)]);
    if (animationImage->sprite()) animationImage->SetNativeSize();
}

void ZaridarLoadingSprite::RefreshSprites() {
    // Shows first, then advances: for character 3 the frames run 6, 7, 6. Reset shows 6 without
    // advancing, so the first refresh after it shows 6 again.
    Show(_curSpriteIndex + 2 * GameData::Instance()->selectChar);
    _curSpriteIndex = (_curSpriteIndex + 1) % 2;
}

void ZaridarLoadingSprite::Reset() {
    _curSpriteIndex = 0;
    Show(2 * GameData::Instance()->selectChar);
}

void ZaridarLoadingSprite::ActiveBackground(bool active) {
    if (!_backgroundImage) return;
    const float alpha = active ? 1.0f : 0.0f;
    // Only an exact match is skipped; an alpha of 0.5 is still set.
    if (_backgroundImage->alpha() == alpha) {
        Debug::LogWarning(active ? "이미 Background가 활성화 되어 있습니다."
                                 : "이미 Background가 비활성화 되어 있습니다.");
        return;
    }
    _backgroundImage->SetColor(engine::Color(1, 1, 1, alpha));
}

}  // namespace Zaridar
