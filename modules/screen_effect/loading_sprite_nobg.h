#pragma once
// A frame animation with a "Now Loading" caption whose dots count up. It never shows a
// background. Lives in the root namespace.
#include <array>
#include <string>

#include "engine/ui/text.h"
#include "modules/screen_effect/flipbook_overlay.h"

class LoadingSpriteNoBG : public Morvo::Module::ScreenEffect::FlipbookOverlay {
public:
    LoadingSpriteNoBG() : FlipbookOverlay(10.0f) {}

    engine::Ref<engine::ui::Text> loadingText;
    std::array<std::string, 4> animationStrings{"Now Loading", "Now Loading.", "Now Loading..", "Now Loading..."};

    // Only warns, in the same cases as the sprite overlay; the background never changes.
    void ActiveBackground(bool active) override;
    void Reset() override;
    void RefreshSprites() override;
    void RefreshTextStrings();

protected:
    void Awake() override;
    // This overlay takes the caller's rate.
    void OnStartAnimation(float frameRate) override { FrameRate = frameRate; }
    void Step() override {
        RefreshSprites();
        RefreshTextStrings();
    }

private:
    int _curTextIndex = 0;  // never reset: a new show continues the dots
};
