#pragma once
// Sizes that layout groups and size fitters read. Components that have a natural size
// (texts, images, layout groups) implement ILayoutElement; LayoutElement overrides them.
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called before the getters of that axis are read (horizontal first, then vertical).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return 0; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return 0; }
};

// Explicit sizes for a layout child; a value below 0 means "not set". ignoreLayout takes the
// object out of its parent's layout. A change marks the layout around the object.
class LayoutElement : public UIBehaviour {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { Set(ignoreLayout_, on); }
    float minWidth() const { return min_[0]; }
    float minHeight() const { return min_[1]; }
    float preferredWidth() const { return preferred_[0]; }
    float preferredHeight() const { return preferred_[1]; }
    float flexibleWidth() const { return flexible_[0]; }
    float flexibleHeight() const { return flexible_[1]; }
    void SetMinWidth(float v) { Set(min_[0], v); }
    void SetMinHeight(float v) { Set(min_[1], v); }
    void SetPreferredWidth(float v) { Set(preferred_[0], v); }
    void SetPreferredHeight(float v) { Set(preferred_[1], v); }
    void SetFlexibleWidth(float v) { Set(flexible_[0], v); }
    void SetFlexibleHeight(float v) { Set(flexible_[1], v); }
    // Along an axis (0 across, 1 up).
    float min(int axis) const { return min_[axis ? 1 : 0]; }
    float preferred(int axis) const { return preferred_[axis ? 1 : 0]; }
    float flexible(int axis) const { return flexible_[axis ? 1 : 0]; }

private:
    template <typename T>
    void Set(T& field, T v) {
        if (field == v) return;
        field = v;
        MarkLayout();
    }
    bool ignoreLayout_ = false;
    float min_[2] = {-1, -1};
    float preferred_[2] = {-1, -1};
    float flexible_[2] = {-1, -1};
};

// What a layout reads of an object: LayoutElement values where set, else the largest value
// of the other layout elements on the object, else 0.
struct LayoutUtility {
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
    static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
};

}  // namespace engine::ui
