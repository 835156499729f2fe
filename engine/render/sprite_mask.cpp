/*
 * Tests sprite masks on the CPU, point by point, to decide whether a renderer shows at a world
 * position. IsVisibleAt gathers the masks that Affects accepts through MasksFor, and Shows then
 * asks them in turn until one covers the point, which means mapping it to a texel and comparing
 * that texel's alpha. MasksFor searches for the masks anew on each call, so to test many points of
 * one renderer, fetch the list once and hand it to Shows.
 */
#include "engine/render/sprite_mask.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

Vector2 SpriteMask::WorldToTexel(Vector2 world) const {
    if (!sprite_) return {-1, -1};
    Vector3 local = transform()->InverseTransformPoint({world.x, world.y, transform()->position().z});
    const float ppu = sprite_->pixelsPerUnit();
    Rect r = sprite_->rect();
    // With a rect x of 32, a pivot x of 16 and 100 pixels per unit, local x 0.1 lands on texel 58.
    return {r.x + sprite_->pivot().x + local.x * ppu, r.y + sprite_->pivot().y + local.y * ppu};
}

bool SpriteMask::TexelShows(Vector2 t) const {
    if (!sprite_ || !sprite_->texture()) return false;
    Rect r = sprite_->rect();
    // Written as a negated in-range test so that NaN coordinates fail here too, before the
    // conversion to int.
    if (!(t.x >= r.x && t.x < r.xMax() && t.y >= r.y && t.y < r.yMax())) return false;
    const auto& tex = sprite_->texture();
    int x = static_cast<int>(std::floor(t.x)), y = static_cast<int>(std::floor(t.y));
    if (x < 0 || y < 0 || x >= tex->width() || y >= tex->height()) return false;
    return tex->GetPixel(x, y).a > alphaCutoff;
}

bool SpriteMask::Affects(const Renderer& r) const {
    if (!isActiveAndEnabled() || !sprite_ || !sprite_->texture()) return false;
    if (!isCustomRangeActive) return true;
    // With back 0 and front 5, sorting orders 1 to 5 are taken.
    return r.sortingOrder() > backSortingOrder && r.sortingOrder() <= frontSortingOrder;
}

std::vector<SpriteMask*> SpriteMask::MasksFor(const Renderer& r) {
    std::vector<SpriteMask*> out;
    if (r.maskInteraction == SpriteMaskInteraction::None) return out;
    for (SpriteMask* m : FindObjectsOfType<SpriteMask>())
        if (m->Affects(r)) out.push_back(m);
    return out;
}

bool SpriteMask::Shows(SpriteMaskInteraction how, const std::vector<SpriteMask*>& masks, Vector2 world) {
    if (how == SpriteMaskInteraction::None) return true;
    bool inside = false;
    for (const SpriteMask* m : masks)
        if (m->OverlapPoint(world)) {
            inside = true;
            break;
        }
    // An empty mask list leaves inside false: VisibleInsideMask then hides the point and the
    // opposite setting shows it.
    return how == SpriteMaskInteraction::VisibleInsideMask ? inside : !inside;
}

bool SpriteMask::IsVisibleAt(const Renderer& r, Vector2 world) { return Shows(r.maskInteraction, MasksFor(r), world); }

Bounds SpriteMask::bounds() const {
    if (!sprite_) return Renderer::bounds();
    Bounds local = sprite_->bounds();
    Vector3 mn = local.min(), mx = local.max();
    const Transform* t = transform();
    Bounds out(t->TransformPoint(mn), Vector3::zero());
    out.Encapsulate(t->TransformPoint({mx.x, mn.y, 0}));
    out.Encapsulate(t->TransformPoint({mn.x, mx.y, 0}));
    out.Encapsulate(t->TransformPoint({mx.x, mx.y, 0}));
    return out;
}

}  // namespace engine
