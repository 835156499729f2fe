#pragma once
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Simple draws the sprite at its own size; Sliced draws it at the renderer's size, its borders
// kept and the middle stretched (placeholder art simply fills that size).
enum class SpriteDrawMode { Simple, Sliced };

// Draws a sprite, tinted and optionally flipped, masked by sprite masks as asked.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // A sprite given while the size is unset (zero) also gives the size.
    void SetSprite(std::shared_ptr<Sprite> s);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Shortcut for fades: only the alpha changes.
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // The drawn size in local units in sliced mode (simple mode ignores it).
    Vector2 size() const { return size_; }
    // Negative parts are taken as zero, with a warning.
    void SetSize(Vector2 s);
    // The drawn rectangle in local units around the pivot, before flips.
    Rect localRect() const;
    bool flipX = false;
    bool flipY = false;

    // The sprite's bounds through the object's transform (flip does not change them).
    Bounds bounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    Vector2 size_;
};

}  // namespace engine
