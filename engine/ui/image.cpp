/*
 * Derives an image's preferred size and drawn rectangle from its sprite, the canvas's reference
 * density and the layout rectangle.
 */
#include "engine/ui/image.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

float Image::pixelsPerUnit() const {
    float ref = 100.0f;
    if (Canvas* c = canvas()) ref = c->referencePixelsPerUnit;
    float sppu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    // A sprite at 200 against a reference of 100 gives 2, so 64 sprite pixels take 32 units. A
    // reference of 0 or less would break the division and gives 1.
    return ref > 0 ? sppu / ref : 1.0f;
}

float Image::preferredWidth() const { return sprite_ ? sprite_->rect().width / pixelsPerUnit() : 0.0f; }
float Image::preferredHeight() const { return sprite_ ? sprite_->rect().height / pixelsPerUnit() : 0.0f; }

void Image::SetNativeSize() {
    if (!sprite_) {
        Debug::LogWarning("Image.SetNativeSize: '" + gameObject()->name + "' has no sprite");
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // With both anchors at one point, sizeDelta is the size itself, not an offset from the
    // parent's.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

Rect Image::drawnRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (!preserveAspect || !sprite_ || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = sprite_->rect().width / sprite_->rect().height;
    float rectAspect = r.width / r.height;
    Vector2 pv = rt->pivot();
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * pv.y, r.width, h};
    }
    // A square sprite in a 200 by 100 rectangle becomes 100 wide; pivot 0.5 shifts it by 50.
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * pv.x, r.y, w, r.height};
}

}  // namespace engine::ui
