/*
 * Keeps a rectangle given by anchors, pivot and size delta in step with its parent, and maps
 * screen points onto it. The local position is what is stored; the anchored position is worked out
 * from it and a reference point in the parent. Setters that move this point therefore read the
 * anchored position first and write it back afterwards. Changes end in Notify, which renews the
 * kept rect, queues layouts and tells the children when the rect differs.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine::ui {
namespace {
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
// Exactly equal (Vector2's == allows a small difference).
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

RectTransform* RectTransform::Of(const Component* c) {
    return c ? dynamic_cast<RectTransform*>(c->transform()) : nullptr;
}

// Without a rect parent this is an empty rect, so the anchors add nothing and the size is just the
// size delta.
Rect RectTransform::ParentRect() const {
    if (!gameObject()) return {};
    auto* p = dynamic_cast<RectTransform*>(parent());
    return p ? p->rect() : Rect{};
}

// The point in the parent that the anchored position is measured from. For a parent from -100 to
// 100, anchors 0 and 1 and pivot 0.25 give -50.
Vector2 RectTransform::AnchorRef(const Rect& pr) const {
    Vector2 a = LerpV(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

// Every change of a rectangle or of its parent's goes through Notify, which keeps the rect of
// an attached transform: reading it (raycasts, layouts, popups fitting their texts) walks
// nothing.
Rect RectTransform::rect() const { return gameObject() ? notifiedRect_ : ComputeRect(); }

// The rect is relative to the pivot. A parent width of 200, anchors 0.25 and 0.75 and a size delta
// of 20 give a width of 120; pivot 0.5 puts its left edge at -60.
Rect RectTransform::ComputeRect() const {
    Rect pr = ParentRect();
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector2 ref = AnchorRef(ParentRect());
    return {localPosition_.x - ref.x, localPosition_.y - ref.y};
}

void RectTransform::SetAnchoredKeeping(Vector2 ap) {
    Vector2 ref = AnchorRef(ParentRect());
    localPosition_.x = ref.x + ap.x;
    localPosition_.y = ref.y + ap.y;
    Changed();
}

// Setters that change nothing return early: the canvas and the layouts set the same values
// every frame, and a change marks layouts for a rebuild.

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector2 ref = AnchorRef(ParentRect());
    // Compares with the very sums SetAnchoredKeeping would store, so setting the same value again
    // is recognised exactly.
    if (localPosition_.x == ref.x + p.x && localPosition_.y == ref.y + p.y) return;
    SetAnchoredKeeping(p);
}
Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition_.z};
}
void RectTransform::SetAnchoredPosition3D(Vector3 p) {
    localPosition_.z = p.z;
    SetAnchoredKeeping({p.x, p.y});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (Same(v, anchorMin_)) return;
    // Must be read before the anchor changes, since afterwards the same local position would give
    // another anchored position.
    Vector2 ap = anchoredPosition();
    anchorMin_ = v;
    SetAnchoredKeeping(ap);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (Same(v, anchorMax_)) return;
    Vector2 ap = anchoredPosition();
    anchorMax_ = v;
    SetAnchoredKeeping(ap);
}
// Setting both together sends one notification, with no passing state that mixes a new min with an
// old max.
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    if (Same(mn, anchorMin_) && Same(mx, anchorMax_)) return;
    Vector2 ap = anchoredPosition();
    anchorMin_ = mn;
    anchorMax_ = mx;
    SetAnchoredKeeping(ap);
}
void RectTransform::SetPivot(Vector2 v) {
    if (Same(v, pivot_)) return;
    Vector2 ap = anchoredPosition();
    pivot_ = v;
    SetAnchoredKeeping(ap);
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (Same(v, sizeDelta_)) return;
    sizeDelta_ = v;
    Changed();
}

// The rectangle's lower left corner measured from the min anchor point; the parent's size cancels
// out.
Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}
// Moves the lower left corner and leaves the upper right where it is. With pivot 0.5, raising
// offsetMin.x by 10 takes 10 off the size and moves the position by 5, so offsetMax.x stays the
// same.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 off = v - offsetMin();
    if (off.x == 0 && off.y == 0) return;
    Vector2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ - off;
    SetAnchoredKeeping({ap.x + off.x * (1 - pivot_.x), ap.y + off.y * (1 - pivot_.y)});
}
// The mirror case: the upper right corner moves, and the position takes the pivot's share of the
// growth.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 off = v - offsetMax();
    if (off.x == 0 && off.y == 0) return;
    Vector2 ap = anchoredPosition();
    sizeDelta_ = sizeDelta_ + off;
    SetAnchoredKeeping({ap.x + off.x * pivot_.x, ap.y + off.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect pr = ParentRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    // The size is the parent's size times the anchor span plus the size delta, solved here for the
    // delta: 150 in a parent of 200 with span 0.5 needs 50.
    Vector2 sd = sizeDelta_;
    (i == 0 ? sd.x : sd.y) = size - parentSize * span;
    SetSizeDelta(sd);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    // The order is lower left, upper left, upper right, lower right; GetWorldCorners keeps it.
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

void RectTransform::Changed() { Notify(true); }

void RectTransform::Notify(bool markLayout) {
    Transform::Changed();
    GameObject* go = gameObject();
    // A detached transform keeps no rect; rect() computes it on each call instead.
    if (!go) return;
    GameObject* pg = go->parentObject();
    const int parentId = pg ? pg->GetInstanceID() : 0;
    if (markLayout && parentId != notifiedParentId_) {
        // Made under a parent or moved to another: its subtree is laid out where it now is.
        LayoutRebuilder::MarkLayoutForRebuild(this);
    } else if (markLayout && pg) {
        // A group places its children: any change to one is undone by (or feeds) its layout.
        for (auto& c : pg->components())
            if (auto* g = engine::detail::ComponentAs<LayoutGroup>(c.get()); g && g->isActiveAndEnabled()) {
                // A parent without a rect transform gives null here, which the rebuilder ignores.
                LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(pg->transform()));
                break;
            }
    }
    notifiedParentId_ = parentId;
    Rect now = ComputeRect();
    // A pure move ends here: the children's local positions are relative to this transform, so
    // they need no correction.
    if (now == notifiedRect_) return;
    Rect old = notifiedRect_;
    // Stored before the children are told, because they read it through ParentRect to compute
    // their own rects.
    notifiedRect_ = now;
    if (markLayout) LayoutRebuilder::MarkLayoutForRebuild(this);
    for (int i = 0; i < childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->ParentRectChanged(old, now);
}

// Shifts the child with its reference point, which keeps its anchored position. If a centred
// parent grows from 100 to 140 wide, a child anchored to the right edge moves from reference 50 to
// 70, so by 20. The old rect is passed in because the parent already holds the new one.
void RectTransform::ParentRectChanged(const Rect& oldRect, const Rect& newRect) {
    Vector2 a = AnchorRef(oldRect), b = AnchorRef(newRect);
    localPosition_.x += b.x - a.x;
    localPosition_.y += b.y - a.y;
    // The parent's mark covers this subtree.
    Notify(false);
}

// ---- RectTransformUtility ----

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 screen,
                                                              const Camera* cam, Vector3& world) {
    world = {};
    if (!rt) return false;
    // With no camera, screen coordinates are taken as world coordinates, at the rectangle's depth.
    if (!cam) {
        world = {screen.x, screen.y, rt->position().z};
        return true;
    }
    // Orthographic: the screen point is a line along the camera's forward; meet the rect's plane.
    Vector3 onPlane = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    Vector3 fwd = cam->transform()->rotation() * Vector3::forward();
    Vector3 normal = rt->rotation() * Vector3::forward();
    float denom = Vector3::Dot(fwd, normal);
    // The line runs almost along the plane, so there is no usable crossing and the division below
    // would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    // The distance along the camera's forward to the plane: 5 when a facing rectangle lies 5 ahead
    // of the point.
    float t = Vector3::Dot(rt->position() - onPlane, normal) / denom;
    world = onPlane + fwd * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen,
                                                              const Camera* cam, Vector2& local) {
    local = {};
    Vector3 w;
    if (!ScreenPointToWorldPointInRectangle(rt, screen, cam, w)) return false;
    Vector3 l = rt->InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen, const Camera* cam) {
    Vector2 l;
    if (!ScreenPointToLocalPointInRectangle(rt, screen, cam, l)) return false;
    Rect r = rt->rect();
    // The edges count as inside, so an empty rectangle needs its own test, or a point exactly on
    // it would hit.
    return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax() && r.width > 0 && r.height > 0;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine::ui
