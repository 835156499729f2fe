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
    bool operator==(const RectOffset&) const = default;
};

// Settings change through setters: a change marks the group's layout for the next rebuild.
class LayoutGroup : public UIBehaviour, public ILayoutElement {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p) { Set(padding_, p); }
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { Set(spacing_, s); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { Set(childAlignment_, a); }
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool on) { Set(childControlWidth_, on); }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool on) { Set(childControlHeight_, on); }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool on) { Set(childForceExpandWidth_, on); }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool on) { Set(childForceExpandHeight_, on); }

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

    // Marks every enabled group whose laid-out children (which, in what order) changed since it
    // last looked: the rebuilder calls it once before each rebuild of marked layouts.
    static void MarkGroupsWithNewChildren();

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
    ~LayoutGroup() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename T>
    void Set(T& field, const T& v) {
        if (field == v) return;
        field = v;
        MarkLayout();
    }
    unsigned long long ChildrenSignature() const;
    void Unlist();
    void CalcAlongAxis(int axis);
    void ChildSizes(RectTransform* child, int axis, float& mn, float& pref, float& flex) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    RectOffset padding_;
    float spacing_ = 0;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool vertical_;
    float totals_[2][3] = {{0, 0, 0}, {0, 0, 0}};
    unsigned long long childrenSignature_ = 0;
    int listed_ = -1;  // its index among the enabled groups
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
