#pragma once
// Horizontal and vertical layout groups: place the active children (skipping inactive ones
// and those marked ignoreLayout) in a row or a column with padding, spacing and alignment.
// Children are anchored to the group's top-left corner. With childControl the group sets the
// children's sizes from their min/preferred/flexible sizes; otherwise it keeps their sizes.
#include <vector>

#include "engine/ui/layout_element.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour, public ILayoutElement {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    float minWidth() const override { return totals_[0][0]; }
    float preferredWidth() const override { return totals_[0][1]; }
    float flexibleWidth() const override { return totals_[0][2]; }
    float minHeight() const override { return totals_[1][0]; }
    float preferredHeight() const override { return totals_[1][1]; }
    float flexibleHeight() const override { return totals_[1][2]; }

    // Places the children along one axis (the rebuilder calls it after the inputs).
    void SetLayout(int axis);
    std::vector<RectTransform*> rectChildren() const;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void CalcAlongAxis(int axis);
    void ChildSizes(RectTransform* child, int axis, float& mn, float& pref, float& flex) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    bool vertical_;
    float totals_[2][3] = {{0, 0, 0}, {0, 0, 0}};
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine::ui
