#include "engine/ui/layout_rebuilder.h"

#include "engine/core/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"

namespace engine::ui {
namespace {
// Components are looked up through the cast cache (engine/core/game_object.h): the layout
// walks every canvas twice a frame.
void Inputs(GameObject* go, int axis) {
    if (!go->activeInHierarchy()) return;
    for (auto& ch : go->children()) Inputs(ch.get(), axis);
    for (auto& c : go->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* e = engine::detail::ComponentAs<ILayoutElement>(c.get())) {
            if (axis == 0)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        }
    }
    for (auto* f : go->GetComponents<ContentSizeFitter>())
        if (f->isActiveAndEnabled()) f->SetLayout(axis);
}
void Place(GameObject* go, int axis) {
    if (!go->activeInHierarchy()) return;
    for (auto* g : go->GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->SetLayout(axis);
    for (auto& ch : go->children()) Place(ch.get(), axis);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    for (int axis = 0; axis < 2; ++axis) {
        Inputs(root->gameObject(), axis);
        Place(root->gameObject(), axis);
    }
}

}  // namespace engine::ui
