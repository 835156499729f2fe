#pragma once
// A frame animation with a "Now Loading" caption whose dots count up. It never shows a
// background. Lives in the root namespace.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class LoadingSpriteNoBG : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> animationSprites;
    engine::Ref<engine::ui::Image> animationImage;
    engine::Ref<engine::ui::Text> loadingText;
    std::array<std::string, 4> animationStrings{"Now Loading", "Now Loading.", "Now Loading..", "Now Loading..."};
    float FrameRate = 10.0f;

    void StartAnimation(float frameRate, bool acitveBackground);
    // Only warns, in the same cases as the sprite overlay; the background never changes.
    void ActiveBackground(bool active);
    void Reset();
    void StopAnimation();
    void RefreshSprites();
    void RefreshTextStrings();

    int curSpriteIndex() const { return _curSpriteIndex; }

protected:
    void Awake() override;

private:
    engine::Routine LoopRefreshSprites();

    engine::Ref<engine::ui::Image> _backgroundImage;
    int _maxSpriteLen = 0;
    int _curSpriteIndex = 0;
    int _curTextIndex = 0;  // never reset: a new show continues the dots
    engine::Coroutine _cLoopRefreshSprites;
};
