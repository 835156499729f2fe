/*
 * Keeps the hole's centre, mask and scale in one shared material and lets the image read them back
 * through a callback at draw time. Setters write the material directly, while Change tweens the
 * scale with whichever ease was set last. The setters use the material without testing it, so
 * Awake or SetMaterial must have run first.
 */
#include "modules/screen_effect/focus.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/tween/tweening.h"

namespace Morvo::Module::ScreenEffect {

namespace {
const char* const kMaskPosition = "_MaskPosition";
const char* const kMaskTex = "_MaskTex";
const char* const kScale = "_Scale";
}  // namespace

void Focus::Awake() {
    _image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
    // A template without its material still gets one, so the operations stay harmless.
    if (!_material) {
        engine::Debug::LogWarning("Focus: no spotlight material on " + gameObject()->name);
        _material = std::make_shared<SpotlightMaterial>();
    }
    // The drawing reads the material at each frame, so tweens of the scale show as they run.
    if (_image) {
        // The callback binds to the material held now, so SetMaterial has to come before Awake for
        // its material to be drawn. The weak pointer keeps the image from prolonging the
        // material's life; once it is gone, no cutout is returned.
        std::weak_ptr<SpotlightMaterial> mat = _material;
        _image->cutout = [mat]() -> std::optional<engine::ui::Image::Cutout> {
            auto m = mat.lock();
            if (!m) return std::nullopt;
            engine::Vector4 p = m->GetVector(kMaskPosition);
            return engine::ui::Image::Cutout{{p.x, p.y}, m->GetFloat(kScale), m->GetTexture(kMaskTex)};
        };
    }
}

void Focus::SetPosition(engine::Vector2 position) {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return engine::Debug::LogWarning("Focus: the screen has no size");
    // Pixel (960, 270) on a 1920 x 1080 screen is stored as (0.5, 0.25).
    _material->SetVector(kMaskPosition, {position.x / w, position.y / h, 0, 0});
}

void Focus::SetAlpah(float alpha) {
    if (_image) _image->SetAlpha(alpha);
}

void Focus::SetEase(engine::tween::Ease easeType) {
    _easeType = easeType;
    // The flag makes the latest SetEase call win; Change reads it once, when it sets up its tween.
    _isEaseType = true;
}

void Focus::SetEase(const engine::AnimationCurve& curve) {
    _animationCurve = curve;
    _isEaseType = false;
}

void Focus::SetTexture2D(std::shared_ptr<engine::Texture2D> texture2D) {
    _texture2D = std::move(texture2D);
    _material->SetTexture(kMaskTex, _texture2D);
}

void Focus::SetSize(float size) { _material->SetFloat(kScale, size); }

void Focus::Change(float radius, float duration, std::function<void()> endCallback) {
    std::weak_ptr<SpotlightMaterial> mat = _material;
    // If the material is gone, the getter yields 0 and the setter does nothing, yet the tween can
    // still reach its callback.
    auto t = engine::tween::Tweening::To<float>(
        [mat] {
            auto m = mat.lock();
            return m ? m->GetFloat(kScale) : 0.0f;
        },
        [mat](float v) {
            if (auto m = mat.lock()) m->SetFloat(kScale, v);
        },
        radius, duration);
    // The target lets a destroyed overlay take its tween with it.
    t.SetTarget(this);
    if (_isEaseType)
        t.SetEase(_easeType);
    else
        t.SetEase(_animationCurve);
    t.OnComplete([cb = std::move(endCallback)] {
        if (cb) cb();
    });
}

}  // namespace Morvo::Module::ScreenEffect
