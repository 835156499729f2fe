/*
 * Builds sprites from texture rectangles and answers queries about their size and physics
 * outlines. Create checks its input before it makes anything, and CreatePlaceholder goes through
 * it with a plain texture, so it can return null too. Rect and pivot are kept in pixels; bounds
 * and outlines are in world units.
 */
#include "engine/render/sprite.h"

#include "engine/core/debug.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> tex, Rect r, Vector2 pivot, float ppu) {
    if (!tex) {
        Debug::LogWarning("Sprite.Create: no texture");
        return nullptr;
    }
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.xMax() > static_cast<float>(tex->width()) ||
        r.yMax() > static_cast<float>(tex->height())) {
        Debug::LogWarning(fmt::format("Sprite.Create: rect ({}, {}, {}, {}) does not fit the {} x {} texture", r.x, r.y,
                                      r.width, r.height, tex->width(), tex->height()));
        return nullptr;
    }
    if (ppu <= 0) {
        Debug::LogWarning("Sprite.Create: pixels per unit must be above zero");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = tex->name;
    s->texture_ = std::move(tex);
    s->rect_ = r;
    s->pivot_ = {pivot.x * r.width, pivot.y * r.height};
    s->ppu_ = ppu;
    // Bounds reads the rect, pivot and pixels per unit, so those must be set first. The default
    // outline is its four corners, anticlockwise from the top left.
    Bounds b = s->bounds();
    Vector3 mn = b.min(), mx = b.max();
    s->shapes_ = {{{mn.x, mx.y}, {mn.x, mn.y}, {mx.x, mn.y}, {mx.x, mx.y}}};
    return s;
}

std::shared_ptr<Sprite> Sprite::CreatePlaceholder(const std::string& name, Vector2 size, Color color, float ppu) {
    int w = Mathf::RoundToInt(size.x * ppu), h = Mathf::RoundToInt(size.y * ppu);
    auto tex = std::make_shared<Texture2D>(w, h, color);
    tex->name = name;
    // The rect takes the texture's own size rather than w and h, so the two can't disagree.
    auto s =
        Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())), {0.5f, 0.5f}, ppu);
    if (s) s->name = name;
    return s;
}

Bounds Sprite::bounds() const {
    Vector3 size{rect_.width / ppu_, rect_.height / ppu_, 0};
    // The pivot is the local origin. A 200 x 100 rect with its pivot at pixel (100, 0) and 100
    // pixels per unit has its centre at (0, 0.5) and a size of 2 x 1.
    Vector3 centre{(rect_.width * 0.5f - pivot_.x) / ppu_, (rect_.height * 0.5f - pivot_.y) / ppu_, 0};
    return Bounds(centre, size);
}

int Sprite::GetPhysicsShape(int i, std::vector<Vector2>& out) const {
    out.clear();
    if (i < 0 || i >= GetPhysicsShapeCount()) {
        Debug::LogWarning(fmt::format("Sprite.GetPhysicsShape: no outline {} on '{}'", i, name));
        return 0;
    }
    out = shapes_[static_cast<size_t>(i)];
    return static_cast<int>(out.size());
}

int Sprite::GetPhysicsShapePointCount(int i) const {
    if (i < 0 || i >= GetPhysicsShapeCount()) return 0;
    return static_cast<int>(shapes_[static_cast<size_t>(i)].size());
}

}  // namespace engine
