#pragma once
// Frame input state: mouse, touches and keys. Backends (the harness today, the window later)
// push device events into a queue; once a frame, in the input phase, the queue becomes this
// frame's state, so every reader in the frame sees the same down/held/up answers.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 rawPosition;    // position at Began
    Vector2 deltaPosition;  // movement since the last frame
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- device events (backends and the harness) ---
    static void QueueMouseMove(Vector2 screen);
    static void QueueMouseButton(int button, bool down);
    static void QueueScroll(Vector2 delta);
    // A finger goes down, moves or lifts (canceled=true for a lost touch).
    static void QueueTouchDown(int fingerId, Vector2 screen);
    static void QueueTouchMove(int fingerId, Vector2 screen);
    static void QueueTouchUp(int fingerId, Vector2 screen, bool canceled = false);
    static void QueueKey(KeyCode key, bool down);
    // Typed characters (UTF-8; "\b" erases, "\n" is the return key), read by focused text fields.
    static void QueueText(const std::string& utf8);

    // Turns the queue into this frame's state (the input phase runs it).
    static void Process();

    // --- state ---
    static inline bool mousePresent = true;
    static inline bool multiTouchEnabled = true;
    static inline bool touchSupported = true;
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    // A copy of touch i of this frame; an index out of range logs a warning and gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The primary pointer, read directly: mouse button 0, or the first finger down (the one
    // that touched while no other finger was down) acting as it until it lifts. Down and up
    // hold for the one frame they happen in; the position is the finger's while it counts,
    // else the mouse's.
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static Vector2 pointerPosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static const std::string& inputString();

    static void Install();
    static void Reset();
};

}  // namespace engine
