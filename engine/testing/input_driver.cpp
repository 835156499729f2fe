/*
 * Turns test gestures into queued input events and frame steps. The Queue helpers queue events
 * without stepping; Press, Move and Release add one harness step each, and the longer gestures are
 * built from them. World and UI variants first convert their target to screen pixels and queue
 * nothing if that fails. A press or move stores its position in last_, which a later MoveOver or
 * Release starts from, so call order matters.
 */
#include "engine/testing/input_driver.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing {

// Maps a pointer to its slot: a negative pointer uses 0, finger 0 uses 1, finger 15 uses 16.
// Higher finger ids are clamped to 16 to keep the index inside last_.
Vector2& InputDriver::Last(int pointer) {
    int i = pointer < 0 ? 0 : pointer + 1;
    if (i > 16) i = 16;
    return last_[i];
}
Vector2 InputDriver::lastPosition(int pointer) const { return const_cast<InputDriver*>(this)->Last(pointer); }

void InputDriver::QueueDown(Vector2 p, int pointer) {
    Last(pointer) = p;
    if (pointer == kMouse) {
        // The move is queued first so that the button goes down at p, not where the mouse was
        // before.
        Input::QueueMouseMove(p);
        Input::QueueMouseButton(0, true);
    } else {
        Input::QueueTouchDown(pointer, p);
    }
}
void InputDriver::QueueMove(Vector2 p, int pointer) {
    Last(pointer) = p;
    if (pointer == kMouse)
        Input::QueueMouseMove(p);
    else
        Input::QueueTouchMove(pointer, p);
}
void InputDriver::QueueUp(Vector2 p, int pointer) {
    if (pointer == kMouse) {
        Input::QueueMouseMove(p);
        Input::QueueMouseButton(0, false);
    } else {
        Input::QueueTouchUp(pointer, p);
    }
}

void InputDriver::Press(Vector2 s, int pointer) {
    QueueDown(s, pointer);
    h_.Step();
}
void InputDriver::Move(Vector2 s, int pointer) {
    QueueMove(s, pointer);
    h_.Step();
}
void InputDriver::Release(int pointer) {
    QueueUp(Last(pointer), pointer);
    h_.Step();
}
void InputDriver::Tap(Vector2 s, int pointer) {
    Press(s, pointer);
    Release(pointer);
}
void InputDriver::MoveOver(Vector2 to, int frames, int pointer) {
    // Copied before the loop, since each Move overwrites the stored position.
    Vector2 from = Last(pointer);
    if (frames < 1) frames = 1;
    // Counting starts at 1 because the pointer is already at from. From x = 0 to 30 in 3 frames,
    // the moves land on 10, 20 and 30.
    for (int i = 1; i <= frames; ++i) Move(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / frames), pointer);
}
void InputDriver::Drag(Vector2 from, Vector2 to, int frames, int pointer, bool release) {
    Press(from, pointer);
    MoveOver(to, frames, pointer);
    // Without the release the pointer stays down, and a later MoveOver or Release continues from
    // its last position.
    if (release) Release(pointer);
}

bool InputDriver::WorldToScreen(Vector3 w, Vector2& s) {
    Camera* cam = Camera::main();
    if (!cam) {
        Debug::LogWarning("InputDriver: no main camera for a world point");
        return false;
    }
    Vector3 p = cam->WorldToScreenPoint(w);
    s = {p.x, p.y};
    return true;
}
bool InputDriver::PressWorld(Vector3 w, int pointer) {
    Vector2 s;
    if (!WorldToScreen(w, s)) return false;
    Press(s, pointer);
    return true;
}
bool InputDriver::MoveWorld(Vector3 w, int pointer) {
    Vector2 s;
    if (!WorldToScreen(w, s)) return false;
    Move(s, pointer);
    return true;
}
bool InputDriver::TapWorld(Vector3 w, int pointer) {
    Vector2 s;
    if (!WorldToScreen(w, s)) return false;
    Tap(s, pointer);
    return true;
}
bool InputDriver::DragWorld(Vector3 from, Vector3 to, int frames, int pointer, bool release) {
    Vector2 a, b;
    // Both ends are converted before the press, so a failure at either queues nothing, and a
    // camera that moves during the drag does not shift the end point.
    if (!WorldToScreen(from, a) || !WorldToScreen(to, b)) return false;
    Drag(a, b, frames, pointer, release);
    return true;
}

bool InputDriver::UIScreenPoint(const std::string& path, Vector2& s) {
    GameObject* go = GameObject::Find(path);
    auto* rt = go ? dynamic_cast<ui::RectTransform*>(go->transform()) : nullptr;
    if (!go || !rt) {
        Debug::LogWarning("InputDriver: no active UI object at " + path);
        return false;
    }
    // Layout and canvas placement as the next frame would see them.
    ui::Canvas::ForceUpdateCanvases();
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) {
        Debug::LogWarning("InputDriver: UI object " + path + " has no size");
        return false;
    }
    // The rectangle is in the object's own space, so its centre goes through the transform before
    // projection.
    Vector3 centre = rt->TransformPoint({r.center().x, r.center().y, 0});
    Camera* cam = nullptr;
    // Walks up to the root without stopping early, so the outermost enabled canvas decides the
    // camera, overriding nested ones.
    for (GameObject* g = go; g; g = g->parentObject())
        if (auto* c = g->GetComponent<ui::Canvas>(); c && c->isActiveAndEnabled()) cam = c->eventCamera();
    s = ui::RectTransformUtility::WorldToScreenPoint(cam, centre);
    return true;
}
bool InputDriver::PressUI(const std::string& path, int pointer) {
    Vector2 s;
    if (!UIScreenPoint(path, s)) return false;
    Press(s, pointer);
    return true;
}
bool InputDriver::TapUI(const std::string& path, int pointer) {
    Vector2 s;
    if (!UIScreenPoint(path, s)) return false;
    Tap(s, pointer);
    return true;
}
bool InputDriver::DragUI(const std::string& path, Vector2 delta, int frames, int pointer, bool release) {
    Vector2 s;
    if (!UIScreenPoint(path, s)) return false;
    Drag(s, s + delta, frames, pointer, release);
    return true;
}

void InputDriver::KeyDown(KeyCode k) {
    Input::QueueKey(k, true);
    h_.Step();
}
void InputDriver::KeyUp(KeyCode k) {
    Input::QueueKey(k, false);
    h_.Step();
}
void InputDriver::PressKey(KeyCode k) {
    KeyDown(k);
    KeyUp(k);
}
void InputDriver::Type(const std::string& t) {
    Input::QueueText(t);
    h_.Step();
}

}  // namespace engine::testing
