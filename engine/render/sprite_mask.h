#pragma once
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Shows or hides sprite renderers whose mask interaction asks for it, where its sprite is
// opaque; with a custom range it affects only renderers between its back and front orders.
class SpriteMask : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
