/*
 * Maps a value in a range to anchors of the fill and handle, and pointer positions back to a
 * value. Value and range changes pass through Set, which clamps, stores, redraws and then
 * notifies. Pointer input is turned into a fraction of the track and takes the same route through
 * SetNormalizedValue.
 */
#include "engine/ui/slider.h"

#include <cmath>

namespace engine::ui {

void Slider::SetMinValue(float v) {
    min_ = v;
    // Reapplying the value pulls it into the new range and moves the visuals even if the value
    // itself stays the same.
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
    fill_ = Ref<RectTransform>(r);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handle_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // Sorting the ends lets the range be given in reverse, with min above max.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(min_, max_)) return 0;
    return Mathf::InverseLerp(min_, max_, value_);
}
void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(min_, max_, n)); }

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    // Raised last, so a listener reads the new value and finds the visuals up to date.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* f = fill_.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // A reversed fill grows from the far end: at n = 0.25 its anchors run from 0.75 to 1.
        if (reversed())
            (a == 0 ? mn.x : mn.y) = 1 - n;
        else
            (a == 0 ? mx.x : mx.y) = n;
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handle_.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        float p = reversed() ? 1 - n : n;
        (a == 0 ? mn.x : mn.y) = p;
        (a == 0 ? mx.x : mx.y) = p;
        h->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(PointerEventData& e) {
    // The area the value maps over: the fill's or the handle's parent, else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* f = fill_.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area)
        if (RectTransform* h = handle_.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area) area = rectTransform();
    if (!area) return;
    Rect r = area->rect();
    float size = axis() == 0 ? r.width : r.height;
    // An area without length would mean dividing by zero below.
    if (size <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), local))
        return;
    // Local points are relative to the pivot, so the rectangle's near edge is subtracted first:
    // with r.x = -50 and width 100, local.x = 0 gives 0.5.
    float t = axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsActive() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActive() && IsInteractable()) UpdateDrag(e);
}

}  // namespace engine::ui
