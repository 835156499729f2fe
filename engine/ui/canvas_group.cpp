/*
 * Combines the enabled groups on an object and its ancestors into one answer: the two permissions
 * need every group to agree, and alphas multiply, so 0.5 inside 0.5 gives 0.25.
 */
#include "engine/ui/canvas_group.h"

namespace engine::ui {
namespace {
template <typename Fn>
void Walk(const GameObject* go, Fn fn) {
    for (const GameObject* g = go; g; g = g->parentObject())
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            // The callback ends the walk by returning false, once the answer can no longer change.
            if (!fn(*cg)) return;
            // Tested after fn, so the ignoring group itself still counts.
            if (cg->ignoreParentGroups) return;
        }
}
}  // namespace

bool CanvasGroup::AllowsRaycast(const GameObject* go) {
    bool ok = true;
    Walk(go, [&](const CanvasGroup& g) {
        ok = ok && g.blocksRaycasts;
        return ok;
    });
    return ok;
}
bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    Walk(go, [&](const CanvasGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}
float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    Walk(go, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

}  // namespace engine::ui
