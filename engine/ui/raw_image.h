#pragma once
#include <memory>

#include "engine/render/texture2d.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Draws a whole texture (or the uvRect part of it) without a sprite.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> t) { texture_ = std::move(t); }
    Rect uvRect{0, 0, 1, 1};
    // Sizes the rectangle to the texture's pixels times the uv rect.
    void SetNativeSize();

private:
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine::ui
