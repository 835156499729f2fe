/*
 * Wraps the image on its own object, found in Awake; without one, the colour, alpha and tween
 * calls only warn and change nothing on screen.
 */
#include "modules/screen_effect/fade.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/tween/render_shortcuts.h"

namespace Morvo::Module::ScreenEffect {

void Fade::Awake() { _image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>()); }

void Fade::SetColor(engine::Color color) {
    if (!_image) return engine::Debug::LogWarning("Fade: no image on " + gameObject()->name);
    engine::Color c = _image->color();
    _image->SetColor({color.r, color.g, color.b, c.a});
}

void Fade::SetAlpha(float alpha) {
    if (!_image) return engine::Debug::LogWarning("Fade: no image on " + gameObject()->name);
    _image->SetAlpha(alpha);
}

engine::Completion Fade::Change(float fadeValue, float fadeDuration, engine::tween::Ease easeType,
                                std::function<void()> endCallback) {
    // A missing image counts as a finished fade: the callback runs before this returns, so callers
    // waiting on either signal carry on.
    if (!_image) {
        engine::Debug::LogWarning("Fade: no image on " + gameObject()->name);
        if (endCallback) endCallback();
        return engine::Completion::Done(engine::Outcome::Completed);
    }
    engine::CompletionSource done;
    engine::tween::Fade(static_cast<engine::ui::Graphic*>(_image.get()), fadeValue, fadeDuration)
        .SetEase(easeType)
        .OnComplete([cb = std::move(endCallback), done] {
            // The completion is marked done before the callback runs, the reverse of the path
            // without an image.
            done.Complete();
            if (cb) cb();
        });
    return done.completion();
}

}  // namespace Morvo::Module::ScreenEffect
