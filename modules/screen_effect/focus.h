#pragma once
// The spotlight overlay: a full-screen image drawn with the spotlight material, which leaves
// a hole around "_MaskPosition", shaped by "_MaskTex" and sized by "_Scale" (0 closed,
// 2.5 fully open).
#include <functional>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/texture2d.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "modules/screen_effect/spotlight_material.h"

namespace Morvo::Module::ScreenEffect {

class Focus : public engine::Behaviour {
public:
    // Screen pixels; stored as fractions of the screen.
    void SetPosition(engine::Vector2 position);
    void SetAlpah(float alpha);
    void SetEase(engine::tween::Ease easeType);
    void SetEase(const engine::AnimationCurve& curve);
    void SetTexture2D(std::shared_ptr<engine::Texture2D> texture2D);
    void SetSize(float size);
    // Tweens "_Scale" from its current value to radius with the stored ease.
    void Change(float radius, float duration, std::function<void()> endCallback = {});

    // Set on the template.
    void SetMaterial(std::shared_ptr<SpotlightMaterial> m) { _material = std::move(m); }
    const std::shared_ptr<SpotlightMaterial>& material() const { return _material; }
    engine::ui::Image* image() const { return _image.get(); }
    bool isEaseType() const { return _isEaseType; }

protected:
    void Awake() override;

private:
    std::shared_ptr<SpotlightMaterial> _material;
    engine::Ref<engine::ui::Image> _image;
    engine::tween::Ease _easeType = engine::tween::Ease::Unset;
    engine::AnimationCurve _animationCurve;
    std::shared_ptr<engine::Texture2D> _texture2D;
    bool _isEaseType = true;
};

}  // namespace Morvo::Module::ScreenEffect
