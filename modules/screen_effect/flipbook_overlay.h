#pragma once
// The base of the loading overlays that flip through frames: the frames and the image they show
// on, the frame loop (a routine that stops with the object) and the optional background image
// on the same object. Each overlay decides what a step shows, how it resets and what its
// background switch does.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace Morvo::Module::ScreenEffect {

class FlipbookOverlay : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> animationSprites;
    engine::Ref<engine::ui::Image> animationImage;
    float FrameRate;

    // Background switch first, then the frame loop from the top (a running loop is replaced).
    void StartAnimation(float frameRate, bool activeBackground);
    void StopAnimation();
    virtual void Reset() = 0;
    virtual void RefreshSprites() = 0;
    virtual void ActiveBackground(bool active) = 0;

    int curSpriteIndex() const { return _curSpriteIndex; }

protected:
    explicit FlipbookOverlay(float frameRate) : FrameRate(frameRate) {}
    // Set the frames before the object first becomes active: the count is taken here.
    void Awake() override;
    // Before the loop starts; the rate argument is the caller's (most overlays ignore it).
    virtual void OnStartAnimation(float frameRate) { (void)frameRate; }
    // Seconds until the next step, read before every step.
    virtual float FrameInterval() const { return 1.0f / FrameRate; }
    // One step of the loop.
    virtual void Step() { RefreshSprites(); }

    engine::Ref<engine::ui::Image> _backgroundImage;
    int _maxSpriteLen = 0;
    int _curSpriteIndex = 0;

private:
    engine::Routine LoopRefreshSprites();
    engine::Coroutine _cLoopRefreshSprites;
};

}  // namespace Morvo::Module::ScreenEffect
