#pragma once
// The public operations of the screen-effect module: fades, focus, the loading overlays and
// a one-shot callback run after the next scene load. Reached as
// ScreenEffectManager::Instance()->Extension.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/completion.h"
#include "engine/render/texture2d.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/ui/slider.h"

namespace Morvo::Module::ScreenEffect {

class ScreenExtension : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // Each returns the fade's awaitable end (completed right after endCallback; killed when
    // the fade tween is killed first; completed at once without an overlay).
    engine::Completion FadeInWithBlack(Callback endCallback = {}, Callback onSceneLoaded = {});
    engine::Completion FadeInWithWhite(Callback endCallback = {}, Callback onSceneLoaded = {});
    engine::Completion FadeOut(Callback endCallback = {}, Callback onSceneLoaded = {});
    engine::Completion FadeOutWithWhite(Callback endCallback = {}, Callback onSceneLoaded = {});
    engine::Completion FadeOutWithBlack(Callback endCallback = {}, Callback onSceneLoaded = {});

    void FocusIn(engine::Vector2 focusPosition, float duration, const engine::AnimationCurve& easeType,
                 std::shared_ptr<engine::Texture2D> maskTexture = nullptr, Callback endCallback = {});
    void FocusIn(engine::Vector2 focusPosition, float duration, engine::tween::Ease easeType,
                 std::shared_ptr<engine::Texture2D> maskTexture = nullptr, Callback endCallback = {});
    // The ease argument is not applied: the spotlight keeps the ease it holds.
    void FocusOut(engine::Vector2 focusPosition, float duration, const engine::AnimationCurve& easeType,
                  std::shared_ptr<engine::Texture2D> maskTexture = nullptr, Callback endCallback = {});
    void FocusOut(engine::Vector2 focusPosition, float duration, engine::tween::Ease easeType,
                  std::shared_ptr<engine::Texture2D> maskTexture = nullptr, Callback endCallback = {});

    // Null when the overlay is already shown.
    engine::ui::Slider* ShowLoadingProgress(bool autoSliding, float frameRate = 10, float sliderMoveAmount = 0.05f,
                                            Callback onSceneLoaded = {});
    void HideLoadingProgress(float delay = 0);
    // The sprite overlay runs at its own rate; frameRate is passed on and not used.
    void ShowLoadingSprite(float frameRate = 10, bool activeBackground = true, Callback onSceneLoaded = {});
    void HideLoadingSprite(float delay = 0);
    void ShowLoadingSpriteNoBG(float frameRate = 10, bool activeBackground = true, Callback onSceneLoaded = {});
    void HideLoadingSpriteNoBG(float delay = 0);
    void ShowLoadingSkeleton(Callback onAnimationEnd = {}, Callback onSceneLoaded = {});
    void HideLoadingSkeleton(float delay = 0, Callback onAnimationEnd = {});

    // The selected character's name for the loading frames. The game installs it; modules
    // cannot reach the game data themselves. Without one, the first character is used.
    static void SetCharNameProvider(std::function<std::string()> provider);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Completion RunFade(const char* logLine, const engine::Color* color, bool startOpaque, float target,
                               float duration, Callback endCallback, Callback onSceneLoaded);
    void FocusStart(const char* logLine, engine::Vector2 focusPosition, float size,
                    const std::shared_ptr<engine::Texture2D>& maskTexture);
    void RunFocusIn(float duration, Callback endCallback);
    void RunFocusOut(float duration, Callback endCallback);
    void OnSceneLoaded();
    static std::string SelectedCharName();

    Callback _onSceneLoaded;
    bool _isSkeletonPlaying = false;
    int sceneLoadedListener_ = 0;
    static inline std::function<std::string()> charNameProvider_;
};

}  // namespace Morvo::Module::ScreenEffect
