/*
 * Measures and then places the children of a row or column, one axis at a time. Measuring adds
 * children up along the group's direction, takes the largest across it, and leaves the min,
 * preferred and flexible results in totals_. Placing along the group's direction reads those
 * totals back, so measuring that axis has to come first. Both passes take their children from
 * rectChildren and their sizes from ChildSizes, so they agree on who is counted and how big.
 * Enabled groups also sit in one shared list, which is scanned for groups whose children changed.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/enabled_list.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine::ui {
namespace {
// The list holds plain pointers, so a group has to leave it before it dies; OnDisable and the
// destructor both go through Unlist for that.
std::vector<LayoutGroup*>& Enabled() {
    static std::vector<LayoutGroup*> v;
    return v;
}
float SizeOf(const RectTransform* rt, int axis) {
    Rect r = rt->rect();
    return axis == 0 ? r.width : r.height;
}
// pos is the distance from the parent's left or top edge to the child's near edge. With pos 10,
// size 100 and pivot 0.5 the anchored x is 60; on the vertical axis, where y grows upwards, the
// same numbers give -60. Without setSize the passed size is ignored.
void SetChildAlongAxis(RectTransform* rt, int axis, float pos, float size, bool setSize) {
    Vector2 mn = rt->anchorMin(), mx = rt->anchorMax();
    // Both anchors meet at one edge on this axis, so the parent's size no longer adds to the
    // child's and sizeDelta below is the child's whole size.
    if (axis == 0)
        mn.x = mx.x = 0;
    else
        mn.y = mx.y = 1;
    rt->SetAnchors(mn, mx);
    if (setSize) {
        Vector2 sd = rt->sizeDelta();
        (axis == 0 ? sd.x : sd.y) = size;
        rt->SetSizeDelta(sd);
    } else {
        size = axis == 0 ? rt->sizeDelta().x : rt->sizeDelta().y;
    }
    Vector2 ap = rt->anchoredPosition();
    if (axis == 0)
        ap.x = pos + size * rt->pivot().x;
    else
        ap.y = -pos - size * (1.0f - rt->pivot().y);
    rt->SetAnchoredPosition(ap);
}
}  // namespace

LayoutGroup::~LayoutGroup() { Unlist(); }

void LayoutGroup::OnEnable() {
    UIBehaviour::OnEnable();
    detail::JoinEnabled(Enabled(), this, &LayoutGroup::listed_);
    // Starts from the present children, so the next scan reports only what changes after this
    // point.
    childrenSignature_ = ChildrenSignature();
}

void LayoutGroup::OnDisable() {
    UIBehaviour::OnDisable();
    Unlist();
}

void LayoutGroup::Unlist() { detail::LeaveEnabled(Enabled(), this, &LayoutGroup::listed_); }

// Which children the group lays out, in order: their ids folded into one number.
unsigned long long LayoutGroup::ChildrenSignature() const {
    // Each step xors and then multiplies, so the result depends on order as well as on membership.
    // Unsigned overflow simply wraps.
    unsigned long long h = 1469598103934665603ull;
    for (auto& ch : gameObject()->children()) {
        if (!ch->activeInHierarchy() || ch->IsDestroyed()) continue;
        bool ignore = false;
        for (auto& c : ch->components())
            if (auto* le = engine::detail::ComponentAs<LayoutElement>(c.get());
                le && le->enabled() && le->ignoreLayout())
                ignore = true;
        if (ignore) continue;
        // The inner cast to unsigned keeps a negative id from spreading its sign over the upper
        // half of the number.
        h = (h ^ static_cast<unsigned long long>(static_cast<unsigned>(ch->GetInstanceID()))) * 1099511628211ull;
        h = (h ^ static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(ch->transform()))) * 1099511628211ull;
    }
    return h;
}

void LayoutGroup::MarkGroupsWithNewChildren() {
    for (LayoutGroup* g : Enabled()) {
        if (!g->gameObject() || g->IsDestroyed()) continue;
        unsigned long long s = g->ChildrenSignature();
        if (s == g->childrenSignature_) continue;
        // Stored before marking, so one change is reported once and not again at every scan.
        g->childrenSignature_ = s;
        g->MarkLayout();
    }
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (auto& ch : gameObject()->children()) {
        if (!ch->activeInHierarchy()) continue;
        auto* rt = dynamic_cast<RectTransform*>(ch->transform());
        if (!rt) continue;
        bool ignore = false;
        // An object may carry several layout elements; one enabled element that ignores layout is
        // enough to leave it out.
        for (auto* le : ch->GetComponents<LayoutElement>())
            if (le->enabled() && le->ignoreLayout()) ignore = true;
        if (!ignore) out.push_back(rt);
    }
    return out;
}

// A child the group doesn't control reports its current size as both min and preferred, so it is
// never asked to shrink. Force expand still applies to it: its slot may grow while the child keeps
// its size.
void LayoutGroup::ChildSizes(RectTransform* child, int axis, float& mn, float& pref, float& flex) const {
    bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    if (!control) {
        mn = pref = SizeOf(child, axis);
        flex = 0;
    } else {
        mn = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expanding only raises the share: 0 becomes 1, while a child's own 3 stays 3.
    if (expand) flex = std::max(flex, 1.0f);
}

void LayoutGroup::CalcAlongAxis(int axis) {
    float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    // True when the axis runs across the group: width for a vertical group, height for a
    // horizontal one.
    bool cross = vertical_ != (axis == 1);
    float tMin = pad, tPref = pad, tFlex = 0;
    auto children = rectChildren();
    for (RectTransform* c : children) {
        float mn, pref, flex;
        ChildSizes(c, axis, mn, pref, flex);
        if (cross) {
            tMin = std::max(mn + pad, tMin);
            tPref = std::max(pref + pad, tPref);
            tFlex = std::max(flex, tFlex);
        } else {
            tMin += mn + spacing_;
            tPref += pref + spacing_;
            tFlex += flex;
        }
    }
    // The loop added a gap after each child, but n children have n - 1 gaps. Padding 10, spacing 5
    // and sizes 20, 30, 40 sum to 115, then 110. An empty group keeps just its padding.
    if (!cross && !children.empty()) {
        tMin -= spacing_;
        tPref -= spacing_;
    }
    // SetLayout divides by preferred minus min, so preferred must not fall below min.
    tPref = std::max(tMin, tPref);
    totals_[axis][0] = tMin;
    totals_[axis][1] = tPref;
    totals_[axis][2] = tFlex;
}

// Shares out the space the content leaves free. A size of 200 with padding 10 on both sides and
// content of 100 leaves 80; a fraction of 0.5 starts the content at 10 + 40 = 50. When the content
// is too big the surplus is negative and the start moves back.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float surplus = SizeOf(rectTransform(), axis) - (requiredWithoutPadding + pad);
    float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    return start + surplus * AnchorFraction(childAlignment_, axis);
}

void LayoutGroup::SetLayout(int axis) {
    RectTransform* self = rectTransform();
    if (!self) return;
    float size = SizeOf(self, axis);
    bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    float align = AnchorFraction(childAlignment_, axis);
    bool cross = vertical_ != (axis == 1);
    float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    auto children = rectChildren();
    if (cross) {
        float inner = size - pad;
        for (RectTransform* c : children) {
            float mn, pref, flex;
            ChildSizes(c, axis, mn, pref, flex);
            // With size 200 and padding 20, a child preferring 100 gets 100, a flexible one gets
            // the inner 180, and one whose min is 190 gets 190 and overflows.
            float required = std::max(mn, std::min(inner, flex > 0 ? size : pref));
            float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(c, axis, start, required, true);
            else
                SetChildAlongAxis(c, axis, start + (required - SizeOf(c, axis)) * align, 0, false);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float tMin = totals_[axis][0], tPref = totals_[axis][1], tFlex = totals_[axis][2];
    float surplus = size - tPref;
    float flexMul = 0;
    // Spare space goes to flexible children in proportion: a surplus of 100 with a flexible total
    // of 2 adds 50 per unit. With no flexible child the whole block is shifted instead;
    // StartOffset adds the padding itself, so it is taken off here.
    if (surplus > 0) {
        if (tFlex == 0)
            pos = StartOffset(axis, tPref - pad);
        else
            flexMul = surplus / tFlex;
    }
    // How far every child stands between min and preferred. With totals of 100 and 200 and a size
    // of 150 each gets half of its own range. Equal totals would divide by zero.
    float lerp = tMin != tPref ? Mathf::Clamp01((size - tMin) / (tPref - tMin)) : 0.0f;
    for (RectTransform* c : children) {
        float mn, pref, flex;
        ChildSizes(c, axis, mn, pref, flex);
        float childSize = Mathf::Lerp(mn, pref, lerp) + flex * flexMul;
        if (control)
            SetChildAlongAxis(c, axis, pos, childSize, true);
        else
            SetChildAlongAxis(c, axis, pos + (childSize - SizeOf(c, axis)) * align, 0, false);
        // Advances by the slot, not by the child's own size, so a child that keeps its size
        // doesn't shift the slots after it.
        pos += childSize + spacing_;
    }
}

}  // namespace engine::ui
