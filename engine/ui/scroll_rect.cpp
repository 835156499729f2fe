/*
 * Keeps a content rectangle moving inside a view by measuring both as boxes in the view's local
 * space and correcting the content's anchored position. UpdateBounds fills the cached boxes, and
 * CalculateOffset only reads them, so the boxes must be refreshed before an offset is asked for.
 * Drag and wheel events move the content at once, while LateUpdate does the gliding and
 * spring-back, samples the drag velocity and raises onValueChanged. Both paths write through
 * SetContentAnchoredPosition, which holds a disabled axis still; the normalized setters instead
 * shift the local position directly.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"

namespace engine::ui {
namespace {

// Critically damped spring towards target (the usual smooth-damp).
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has reached or passed the target from the side it started on. Going from
    // 0 to 10 and landing on 10.2 gives exactly 10 with zero velocity, so the spring never swings
    // through.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        vel = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}

// Resistance past an edge: the further out, the less the content follows the finger.
float RubberDelta(float overStretch, float viewSize) {
    // The stretch is divided by the view size below, so an empty view gives no stretch.
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the stretch and stays below viewSize in magnitude. In a view of
    // 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretch);
}

bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
float Axis(Vector3 v, int a) { return a == 0 ? v.x : v.y; }
float Axis(Vector2 v, int a) { return a == 0 ? v.x : v.y; }
float& AxisRef(Vector2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return rectTransform();
}

// Refreshes both cached boxes, which are mutable so that const getters can call this. Run it after
// anything moves or resizes the content or the view, since the offset maths trusts the cache.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content_.get();
    Rect vr = view ? view->rect() : Rect{};
    viewBounds_ = Bounds(Vector3(vr.center().x, vr.center().y, 0), Vector3(vr.width, vr.height, 0));
    if (!c || !view) {
        contentBounds_ = Bounds();
        return;
    }
    // The corners go through world space because content and view may differ in scale or rotation;
    // the box around all four is what scrolling works with.
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector3 p0 = view->InverseTransformPoint(corners[0]);
    Bounds b(p0, Vector3::zero());
    for (int i = 1; i < 4; ++i) b.Encapsulate(view->InverseTransformPoint(corners[i]));
    b.center.z = 0;
    b.extents.z = 0;
    // Content smaller than the view counts as view-sized around its pivot.
    Vector3 size = b.size(), centre = b.center;
    Vector2 pivot = c->pivot();
    // Growing small content to the view's size means that it can leave a gap on at most one side
    // of an axis, which CalculateOffset relies on. With pivot y = 1, height 40 and a view of 100,
    // the excess is 60 and the centre drops by 30, so the top edge stays put.
    Vector3 excess = viewBounds_.size() - size;
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = Bounds(centre, size);
}

Bounds ScrollRect::contentBounds() const {
    UpdateBounds();
    return contentBounds_;
}
Bounds ScrollRect::viewBounds() const {
    UpdateBounds();
    return viewBounds_;
}

// Returns the correction that closes the gap left if the content moved by delta from its cached
// place; zero means no gap. With a view from 0 to 100 and content from 0 to 300, a delta of 20
// leaves the low edge at 20, so the offset is -20. A disabled axis gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector3 mn = contentBounds_.min(), mx = contentBounds_.max();
    Vector3 vmn = viewBounds_.min(), vmx = viewBounds_.max();
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        if (mn.x > vmn.x)
            offset.x = vmn.x - mn.x;
        else if (mx.x < vmx.x)
            offset.x = vmx.x - mx.x;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < vmx.y)
            offset.y = vmx.y - mx.y;
        else if (mn.y > vmn.y)
            offset.y = vmn.y - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        c->SetAnchoredPosition(p);
        // The cached boxes describe the old position until this runs.
        UpdateBounds();
    }
}

// A press stops any glide, even if it never becomes a drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActive() || !content_) return;
    UpdateBounds();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                             pointerStartLocal_);
    // Each drag step is worked out from this start rather than from the previous step, so rounding
    // and edge resistance do not build up.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) { dragging_ = false; }

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !IsActive() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The cached box belongs to the current position, so the offset is asked for the difference,
    // not for the whole position.
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The line above has put the content back at its edge; this lets part of the overshoot
        // through again. Pulled 100 past the edge of a 100-wide view, offset.x is -100 and the
        // content ends about 35.5 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content_) return;
    UpdateBounds();
    Vector2 d = e.scrollDelta;
    d.y = -d.y;  // wheel down shows what lies below
    if (vertical && !horizontal) {
        // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel also
        // scrolls a vertical list.
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vector2 position = content_->anchoredPosition() + d * scrollSensitivity;
    // Elastic content may be pushed past its edge here; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new OnBeginDrag.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime;
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = AxisRef(velocity_, a);
            float& p = AxisRef(position, a);
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                // The offset is added to the current position to give the spring its target, the
                // resting place at the edge.
                p = SmoothDamp(p, p + Axis(offset, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 falls to 135 after one second, whatever the number of
                // frames.
                v *= std::pow(decelerationRate, dt);
                // Exponential decay never reaches zero, so slow speeds are cut off to let the
                // movement end.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 cur = c->anchoredPosition();
            // Temporarily measure where the new position would put the content.
            position += CalculateOffset(position - cur);
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 newVel = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending evens out uneven pointer steps, and the result is the speed the glide starts
        // with on release. At dt = 0.02, a fifth of the new speed is mixed in.
        velocity_ = Vector2::Lerp(velocity_, newVel, dt * 10.0f);
    }
    UpdateBounds();
    if (!hasPrev_ || !SameBounds(viewBounds_, prevViewBounds_) || !SameBounds(contentBounds_, prevContentBounds_) ||
        c->anchoredPosition() != prevPosition_) {
        bool first = !hasPrev_;
        // Stored before the event, so a move made by a listener is noticed as a new change next
        // frame. The first pass only records a starting state and raises nothing.
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // With nothing hidden there is no range to divide by, so the answer is just one end or the
    // other.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
    // The part hidden before the view's low edge over all that is hidden: content from -50 to 250
    // in a view from 0 to 100 gives 50 / 200 = 0.25.
    return (viewBounds_.min().x - contentBounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
    return (viewBounds_.min().y - contentBounds_.min().y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // Value 0 lines up the low edges and value 1 the high ones. For a content size of 300 and a
    // view from 0 to 100, value 1 puts the content's low edge at -200 and its high edge at 100.
    float minPos = Axis(viewBounds_.min(), axis) - value * hidden;
    float delta = minPos - Axis(contentBounds_.min(), axis);
    if (std::fabs(delta) > 0.01f) {
        Vector3 lp = c->localPosition();
        (axis == 0 ? lp.x : lp.y) += delta;
        c->SetLocalPosition(lp);
        // Otherwise a glide in progress would carry the content away from the position just set.
        AxisRef(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine::ui
