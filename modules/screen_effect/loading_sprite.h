#pragma once
// The selected character's looping frame animation over a white background that can be
// switched on. Its frames are filled in by the screen extension before each show.
#include "modules/screen_effect/flipbook_overlay.h"

namespace Morvo::Module::ScreenEffect {

class LoadingSprite : public FlipbookOverlay {
public:
    // The length of animationSprites is fixed by the template; entries may be empty (a frame
    // that did not load). The frame loop runs at FrameRate; StartAnimation's rate is not used.
    LoadingSprite() : FlipbookOverlay(2.0f) {}

    void ActiveBackground(bool active) override;
    void Reset() override;
    void RefreshSprites() override;

    engine::ui::Image* backgroundImage() const { return _backgroundImage.get(); }

private:
    void Show(int index);
};

}  // namespace Morvo::Module::ScreenEffect
