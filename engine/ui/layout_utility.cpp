/*
 * Finds the min, preferred or flexible size of an object on one axis by asking its active
 * components. One shared lookup serves all three: the first LayoutElement with a value of zero or
 * more decides at once, otherwise the largest answer of the other components counts, or 0 if there
 * is none.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine::ui {
namespace {
enum class Kind { Min, Preferred, Flexible };

float Get(const RectTransform* rt, int axis, Kind kind) {
    if (!rt) return 0;
    GameObject* go = rt->gameObject();
    float best = 0;
    bool any = false;
    for (auto& c : go->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* le = dynamic_cast<LayoutElement*>(c.get())) {
            float v = kind == Kind::Min         ? le->min(axis)
                      : kind == Kind::Preferred ? le->preferred(axis)
                                                : le->flexible(axis);
            if (v >= 0) return v;
            // A negative value leaves this size unset, so the search goes on.
            continue;
        }
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        float v = kind == Kind::Min         ? (axis ? e->minHeight() : e->minWidth())
                  : kind == Kind::Preferred ? (axis ? e->preferredHeight() : e->preferredWidth())
                                            : (axis ? e->flexibleHeight() : e->flexibleWidth());
        best = any ? std::max(best, v) : v;
        any = true;
    }
    // A min of 80 lifts a preferred size of 50 to 80. The inner call asks for Min and so goes no
    // deeper.
    if (kind == Kind::Preferred) best = std::max(best, Get(rt, axis, Kind::Min));
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) { return Get(rt, axis, Kind::Min); }
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) { return Get(rt, axis, Kind::Preferred); }
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) { return Get(rt, axis, Kind::Flexible); }

}  // namespace engine::ui
