#pragma once
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a sprite, tinted and optionally flipped, masked by sprite masks as asked.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Shortcut for fades: only the alpha changes.
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool flipX = false;
    bool flipY = false;

    // The sprite's bounds through the object's transform (flip does not change them).
    Bounds bounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
};

}  // namespace engine
