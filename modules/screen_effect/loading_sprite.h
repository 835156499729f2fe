#pragma once
// The selected character's looping frame animation over a white background that can be
// switched on. Its frames are filled in by the screen extension before each show.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace Morvo::Module::ScreenEffect {

class LoadingSprite : public engine::Behaviour {
public:
    // The length is fixed by the template; entries may be empty (a frame that did not load).
    std::vector<std::shared_ptr<engine::Sprite>> animationSprites;
    engine::Ref<engine::ui::Image> animationImage;
    float FrameRate = 2.0f;

    // The frame loop runs at FrameRate; the frameRate argument is not used.
    void StartAnimation(float frameRate, bool acitveBackground);
    void ActiveBackground(bool active);
    virtual void Reset();
    void StopAnimation();
    virtual void RefreshSprites();

    int curSpriteIndex() const { return _curSpriteIndex; }
    engine::ui::Image* backgroundImage() const { return _backgroundImage.get(); }

protected:
    void Awake() override;

private:
    engine::Routine LoopRefreshSprites();
    void Show(int index);

    engine::Ref<engine::ui::Image> _backgroundImage;
    int _maxSpriteLen = 0;
    int _curSpriteIndex = 0;
    engine::Coroutine _cLoopRefreshSprites;
};

}  // namespace Morvo::Module::ScreenEffect
