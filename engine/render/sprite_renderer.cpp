/*
 * Works out the area a sprite covers, first as a local rectangle and then as world bounds.
 * localRect takes the sprite's own bounds in Simple mode and size_ otherwise, and bounds sends the
 * corners of that rectangle through the transform.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    // Once a size is held, later sprites leave it alone, so swapping sprites keeps the sliced
    // size.
    if (sprite_ && size_.x == 0 && size_.y == 0) {
        Bounds b = sprite_->bounds();
        size_ = {b.size().x, b.size().y};
    }
}

void SpriteRenderer::SetSize(Vector2 s) {
    if (s.x < 0 || s.y < 0) {
        Debug::LogWarning(fmt::format("SpriteRenderer.size: ({}, {}) on '{}' has a negative part; taken as zero", s.x,
                                      s.y, gameObject() ? gameObject()->name : std::string()));
        s = {std::max(0.0f, s.x), std::max(0.0f, s.y)};
    }
    size_ = s;
}

Rect SpriteRenderer::localRect() const {
    if (!sprite_) return {};
    Bounds b = sprite_->bounds();
    if (drawMode == SpriteDrawMode::Simple) return {b.min().x, b.min().y, b.size().x, b.size().y};
    // The pivot keeps its place within the rectangle.
    Rect r = sprite_->rect();
    Vector2 pv = sprite_->pivot();
    // A rect 100 wide with its pivot at 25 gives fx 0.25, so a size of 8 spans x from -2 to 6.
    float fx = r.width > 0 ? pv.x / r.width : 0.5f, fy = r.height > 0 ? pv.y / r.height : 0.5f;
    return {-fx * size_.x, -fy * size_.y, size_.x, size_.y};
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Renderer::bounds();
    Rect lr = localRect();
    Vector3 mn{lr.x, lr.y, 0}, mx{lr.xMax(), lr.yMax(), 0};
    const Transform* t = transform();
    Bounds out(t->TransformPoint(mn), Vector3::zero());
    out.Encapsulate(t->TransformPoint({mx.x, mn.y, 0}));
    out.Encapsulate(t->TransformPoint({mn.x, mx.y, 0}));
    out.Encapsulate(t->TransformPoint({mx.x, mx.y, 0}));
    return out;
}

}  // namespace engine
