#pragma once
// A looping frame animation with a progress slider that can fill by itself.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace Morvo::Module::ScreenEffect {

class LoadingProgress : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> animationSprites;
    engine::Ref<engine::ui::Image> animationImage;
    engine::Ref<engine::ui::Slider> slider;
    float FrameRate = 10.0f;
    float SliderMoveAmount = 0.05f;

    // Without autoSliding the caller drives the returned slider itself.
    engine::ui::Slider* StartAnimation(float frameRate, float sliderMoveAmount, bool autoSliding);
    void Reset();
    void StopAnimation();
    void RefreshSprites();
    void RefreshSlider();

    int curSpriteIndex() const { return _curSpriteIndex; }

protected:
    void Awake() override;

private:
    engine::Routine LoopRefreshSprites();
    engine::Routine LoopRefreshSlider();

    int _maxSpriteLen = 0;
    int _curSpriteIndex = 0;
    engine::Coroutine _cLoopRefreshSprites;
    engine::Coroutine _cLoopRefreshSlider;
};

}  // namespace Morvo::Module::ScreenEffect
