/*
 * Finds a graphic's canvas and tests screen points against it, in both cases by walking up the
 * parent chain.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine::ui {

Canvas* Graphic::canvas() const {
    // A disabled canvas is passed over and the search continues above it.
    for (GameObject* g = gameObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

bool Graphic::Raycast(Vector2 screen, const Camera* cam) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screen, cam)) return false;
    if (!CanvasGroup::AllowsRaycast(gameObject())) return false;
    // Each enabled mask on this object or an ancestor must contain the point; a single miss
    // rejects it.
    for (GameObject* g = gameObject(); g; g = g->parentObject())
        for (auto* m : g->GetComponents<RectMask2D>())
            if (m->isActiveAndEnabled() &&
                !RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(m), screen, cam))
                return false;
    return true;
}

}  // namespace engine::ui
