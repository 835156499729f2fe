#pragma once
// A two-frame loading animation per character (frames 2c and 2c + 1 belong to character c)
// over a background image that can be switched on.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace Zaridar {

class ZaridarLoadingSprite : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> animationSprites;
    engine::Ref<engine::ui::Image> animationImage;
    float FrameRate = 10;

    // The frame loop runs at FrameRate; the rate argument is not used.
    void StartAnimation(float frameRate, bool showBackground);
    void StopAnimation();
    void Reset();
    void RefreshSprites();
    void ActiveBackground(bool active);

    int curSpriteIndex() const { return _curSpriteIndex; }

protected:
    // Set the sprites before the object first becomes active: the count is taken here.
    void Awake() override;

private:
    engine::Routine LoopRefreshSprites();
    void Show(int index);

    engine::Ref<engine::ui::Image> _backgroundImage;
    int _maxSpriteLen = 0;
    int _curSpriteIndex = 0;
    engine::Coroutine _cLoopRefreshSprites;
};

}  // namespace Zaridar
