#pragma once
#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Shows or hides renderers whose mask interaction asks for it, where its sprite's alpha is
// above alphaCutoff (not over its whole rectangle); with a custom range it affects only
// renderers whose sorting order lies above its back order and up to its front order.
class SpriteMask : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

    // A world point in the sprite's texture pixels (fractions kept).
    Vector2 WorldToTexel(Vector2 world) const;
    // Whether a texel lies inside the sprite's rectangle with an alpha above the cutoff.
    bool TexelShows(Vector2 texel) const;
    // Whether the mask covers the world point.
    bool OverlapPoint(Vector2 world) const { return TexelShows(WorldToTexel(world)); }
    // Whether the mask is in play (active, with a sprite) and its range takes the renderer.
    bool Affects(const Renderer& r) const;

    // The masks in play for a renderer.
    static std::vector<SpriteMask*> MasksFor(const Renderer& r);
    // Whether something drawn with the interaction shows at the point, given those masks.
    static bool Shows(SpriteMaskInteraction how, const std::vector<SpriteMask*>& masks, Vector2 world);
    // Whether the renderer shows at the world point, given every mask of the scene.
    static bool IsVisibleAt(const Renderer& r, Vector2 world);

    Bounds bounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
