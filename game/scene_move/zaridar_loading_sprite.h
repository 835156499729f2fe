#pragma once
// A two-frame loading animation per character (frames 2c and 2c + 1 belong to character c)
// over a background image that can be switched on.
#include "modules/screen_effect/flipbook_overlay.h"

namespace Zaridar {

class ZaridarLoadingSprite : public Morvo::Module::ScreenEffect::FlipbookOverlay {
public:
    // The frame loop runs at FrameRate; StartAnimation's rate is not used.
    ZaridarLoadingSprite() : FlipbookOverlay(10.0f) {}

    void Reset() override;
    void RefreshSprites() override;
    void ActiveBackground(bool active) override;

protected:
    // A rate of 0 or less would spin without waiting.
    float FrameInterval() const override { return FrameRate > 0 ? 1.0f / FrameRate : 0.1f; }

private:
    void Show(int index);
};

}  // namespace Zaridar
