#pragma once
// The persistent owner of the screen-effect canvas: the touch block and the overlays, each
// built from its template the first time it is asked for.
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "modules/core/singleton.h"
#include "modules/screen_effect/fade.h"
#include "modules/screen_effect/focus.h"
#include "modules/screen_effect/loading_progress.h"
#include "modules/screen_effect/loading_skeleton.h"
#include "modules/screen_effect/loading_sprite.h"
#include "modules/screen_effect/loading_sprite_nobg.h"
#include "modules/screen_effect/screen_extension.h"

namespace Morvo::Module::ScreenEffect {

class ScreenEffectManager : public Core::PersistentSingleton<ScreenEffectManager> {
public:
    // The operation set, made with the manager.
    engine::Ref<ScreenExtension> Extension;

    // Each overlay is built on first use (and again if it was destroyed); every read first
    // binds the canvas to the current main camera. Null only if its template is missing.
    ScreenEffect::Fade* Fade();
    ScreenEffect::Focus* Focus();
    ScreenEffect::LoadingProgress* LoadingProgress();
    ScreenEffect::LoadingSprite* LoadingSprite();
    ::LoadingSpriteNoBG* LoadingSpriteNoBG();
    ScreenEffect::LoadingSkeleton* LoadingSkeleton();

    // The touch block: one switch, not a count.
    void SetTouchable(bool enable);
    void SetCanvasCamera();

protected:
    void Awake() override;
    void Update() override;

private:
    template <typename T>
    T* Overlay(engine::Ref<T>& slot, const char* path, const char* name, bool startInactive);

    engine::Ref<engine::ui::Canvas> _canvasInstance;
    engine::Ref<ScreenEffect::Fade> _fadeInstance;
    engine::Ref<ScreenEffect::Focus> _focusInstance;
    engine::Ref<ScreenEffect::LoadingProgress> _loadingProgressInstance;
    engine::Ref<ScreenEffect::LoadingSprite> _loadingSpriteInstance;
    engine::Ref<::LoadingSpriteNoBG> _loadingSpriteNoBGInstance;
    engine::Ref<ScreenEffect::LoadingSkeleton> _loadingSkeletonInstance;
    engine::Ref<engine::ui::Image> _blockImage;
};

}  // namespace Morvo::Module::ScreenEffect
