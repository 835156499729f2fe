#pragma once
// The transform of canvas UI: a rectangle placed against its parent's rectangle by anchors.
// The local position stays the source of truth of where the pivot is; the anchored position
// is the pivot's offset from the anchor reference point. When a parent's rectangle changes,
// children keep their anchored position and size delta (their local position follows).
#include "engine/core/transform.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 mn, Vector2 mx);
    // Changing the pivot keeps the anchored position (the rectangle moves around the pivot).
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 p);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 p);
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (x, y = bottom-left corner relative to the pivot).
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;
    // Makes the size along the axis `size`, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    static RectTransform* Of(const Component* c);

protected:
    void Changed() override;

private:
    friend struct LayoutRebuilder;
    Rect ParentRect() const;
    Rect ComputeRect() const;
    Vector2 AnchorRef(const Rect& parentRect) const;
    void ParentRectChanged(const Rect& oldRect, const Rect& newRect);
    void SetAnchoredKeeping(Vector2 ap);
    // Tells the children of a new rectangle and marks the layouts the change feeds: its own
    // subtree on a new size, parent or place in the tree, its parent's group on any change.
    // Children that follow their parent leave the marks to it.
    void Notify(bool markLayout);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Rect notifiedRect_{-50, -50, 100, 100};  // the rect as of the last change (children heard of it)
    int notifiedParentId_ = 0;               // instance id of the parent as of the last change
    bool layoutQueued_ = false;              // waiting in the rebuilder's list of marks
    bool rebuildRoot_ = false;               // scratch of the rebuilder
};

// Conversions between screen points and rectangles. A null camera means a screen-space
// overlay (world units are screen pixels).
struct RectTransformUtility {
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, const Camera* cam,
                                                   Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 screen, const Camera* cam,
                                                   Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen, const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
};

}  // namespace engine::ui
