#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine::ui {
namespace {
float SizeOf(const RectTransform* rt, int axis) {
    Rect r = rt->rect();
    return axis == 0 ? r.width : r.height;
}
void SetChildAlongAxis(RectTransform* rt, int axis, float pos, float size, bool setSize) {
    Vector2 mn = rt->anchorMin(), mx = rt->anchorMax();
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

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (auto& ch : gameObject()->children()) {
        if (!ch->activeInHierarchy()) continue;
        auto* rt = dynamic_cast<RectTransform*>(ch->transform());
        if (!rt) continue;
        bool ignore = false;
        for (auto* le : ch->GetComponents<LayoutElement>())
            if (le->enabled() && le->ignoreLayout) ignore = true;
        if (!ignore) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::ChildSizes(RectTransform* child, int axis, float& mn, float& pref, float& flex) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        mn = pref = SizeOf(child, axis);
        flex = 0;
    } else {
        mn = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) flex = std::max(flex, 1.0f);
}

void LayoutGroup::CalcAlongAxis(int axis) {
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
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
            tMin += mn + spacing;
            tPref += pref + spacing;
            tFlex += flex;
        }
    }
    if (!cross && !children.empty()) {
        tMin -= spacing;
        tPref -= spacing;
    }
    tPref = std::max(tMin, tPref);
    totals_[axis][0] = tMin;
    totals_[axis][1] = tPref;
    totals_[axis][2] = tFlex;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float surplus = SizeOf(rectTransform(), axis) - (requiredWithoutPadding + pad);
    float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
    return start + surplus * AnchorFraction(childAlignment, axis);
}

void LayoutGroup::SetLayout(int axis) {
    RectTransform* self = rectTransform();
    if (!self) return;
    float size = SizeOf(self, axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float align = AnchorFraction(childAlignment, axis);
    bool cross = vertical_ != (axis == 1);
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    auto children = rectChildren();
    if (cross) {
        float inner = size - pad;
        for (RectTransform* c : children) {
            float mn, pref, flex;
            ChildSizes(c, axis, mn, pref, flex);
            float required = std::max(mn, std::min(inner, flex > 0 ? size : pref));
            float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(c, axis, start, required, true);
            else
                SetChildAlongAxis(c, axis, start + (required - SizeOf(c, axis)) * align, 0, false);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float tMin = totals_[axis][0], tPref = totals_[axis][1], tFlex = totals_[axis][2];
    float surplus = size - tPref;
    float flexMul = 0;
    if (surplus > 0) {
        if (tFlex == 0)
            pos = StartOffset(axis, tPref - pad);
        else
            flexMul = surplus / tFlex;
    }
    float lerp = tMin != tPref ? Mathf::Clamp01((size - tMin) / (tPref - tMin)) : 0.0f;
    for (RectTransform* c : children) {
        float mn, pref, flex;
        ChildSizes(c, axis, mn, pref, flex);
        float childSize = Mathf::Lerp(mn, pref, lerp) + flex * flexMul;
        if (control)
            SetChildAlongAxis(c, axis, pos, childSize, true);
        else
            SetChildAlongAxis(c, axis, pos + (childSize - SizeOf(c, axis)) * align, 0, false);
        pos += childSize + spacing;
    }
}

}  // namespace engine::ui
