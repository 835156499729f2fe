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
// object out of its parent's layout.
class LayoutElement : public UIBehaviour {
public:
    bool ignoreLayout = false;
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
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
