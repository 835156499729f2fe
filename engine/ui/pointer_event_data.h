#pragma once
// What the event system knows of one pointer (the mouse, id -1, or a finger, its finger id).
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace engine::ui {

struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
    Ref<Camera> eventCamera;  // null for screen overlays
    int sortingOrder = 0;
    bool isValid() const { return gameObject.get() != nullptr; }
};

class PointerEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;     // the object that took the down (gets the up)
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the down
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;

    // Camera of the canvas under the pointer now / at the press (null for overlays).
    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.get(); }
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }

    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace engine::ui
