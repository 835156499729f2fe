#pragma once
// Small helpers of the popup layouts: sizes and vertical anchored positions in canvas units.
// Texts are sized to their content before they are measured.
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Morvo::Module::Popup::layout {

inline engine::ui::RectTransform* RT(const engine::Component* c) {
    return c ? engine::ui::RectTransform::Of(c) : nullptr;
}
inline float W(const engine::ui::RectTransform* r) { return r ? r->rect().width : 0.0f; }
inline float H(const engine::ui::RectTransform* r) { return r ? r->rect().height : 0.0f; }
inline float W(const engine::Component* c) { return W(RT(c)); }
inline float H(const engine::Component* c) { return H(RT(c)); }

inline void SetY(engine::ui::RectTransform* r, float y) {
    if (!r) return;
    engine::Vector2 p = r->anchoredPosition();
    r->SetAnchoredPosition({p.x, y});
}
inline void SetWidth(engine::ui::RectTransform* r, float w) {
    if (r) r->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, w);
}
inline void SetSize(engine::ui::RectTransform* r, float w, float h) {
    if (!r) return;
    r->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, w);
    r->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, h);
}
// The text's rectangle takes the size of its content.
inline void FitText(engine::ui::Text* t) {
    if (!t) return;
    engine::ui::RectTransform* r = RT(t);
    if (!r) return;
    SetWidth(r, t->preferredWidth());
    r->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, t->preferredHeight());
}

}  // namespace Morvo::Module::Popup::layout
