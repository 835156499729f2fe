#pragma once
// Drives the input queue from tests: presses, moves, releases, taps and drags by the mouse
// (pointer kMouse) or by a finger (its finger id), at screen pixels, at world points (through
// the main camera) or on UI objects found by path; and key presses and typing. Every call
// steps the frames it needs: a press, a move and a release one frame each, a tap two, a drag
// 1 + frames + 1 (the press, the moves, the release).
#include <string>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/testing/harness.h"

namespace engine::testing {

class InputDriver {
public:
    static constexpr int kMouse = -1;
    explicit InputDriver(Harness& h) : h_(h) {}

    void Press(Vector2 screen, int pointer = kMouse);
    void Move(Vector2 screen, int pointer = kMouse);
    // Lifts at the pointer's last position.
    void Release(int pointer = kMouse);
    void Tap(Vector2 screen, int pointer = kMouse);
    // Press at from, `frames` even steps to `to`, release there (unless release is false).
    void Drag(Vector2 from, Vector2 to, int frames, int pointer = kMouse, bool release = true);
    // Moves `frames` even steps from the last position to `to` while pressed.
    void MoveOver(Vector2 to, int frames, int pointer = kMouse);

    // World points go through the main camera; without one they log a warning and do nothing
    // (false).
    bool PressWorld(Vector3 world, int pointer = kMouse);
    bool MoveWorld(Vector3 world, int pointer = kMouse);
    bool TapWorld(Vector3 world, int pointer = kMouse);
    bool DragWorld(Vector3 from, Vector3 to, int frames, int pointer = kMouse, bool release = true);
    static bool WorldToScreen(Vector3 world, Vector2& screen);

    // UI objects by path (GameObject::Find): the centre of their rectangle. A missing or
    // inactive object, or one of no size, logs a warning and does nothing (false).
    bool PressUI(const std::string& path, int pointer = kMouse);
    bool TapUI(const std::string& path, int pointer = kMouse);
    bool DragUI(const std::string& path, Vector2 deltaPixels, int frames, int pointer = kMouse, bool release = true);
    static bool UIScreenPoint(const std::string& path, Vector2& screen);

    void KeyDown(KeyCode k);
    void KeyUp(KeyCode k);
    void PressKey(KeyCode k);            // down, one frame, up, one frame
    void Type(const std::string& utf8);  // one frame

    void SetMousePresent(bool on) { Input::mousePresent = on; }
    Vector2 lastPosition(int pointer = kMouse) const;

private:
    void QueueDown(Vector2 p, int pointer);
    void QueueMove(Vector2 p, int pointer);
    void QueueUp(Vector2 p, int pointer);
    Harness& h_;
    Vector2 last_[17];  // mouse at 0, fingers 0..15 at 1..16
    Vector2& Last(int pointer);
};

}  // namespace engine::testing
