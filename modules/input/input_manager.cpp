/*
 * Turns mouse or touch input into press, drag and release on one registered target at a time. Each
 * update runs either the mouse or the touch step; a press walks the sorted list and grabs the
 * first target hit, later movement drags it, and a release ends the grab. The grabbed target and
 * the tracked finger are separate state, and the finger can outlast the target. Listed targets can
 * die at any time, so the steps clean the list before a hit test.
 */
#include "modules/input/input_manager.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "modules/input/input_util.h"
#include "modules/input/user_input.h"

namespace Morvo::Module::Input {

using engine::Vector2;
using engine::Vector3;

void InputManager::Add(UserInput* target) {
    if (!target) return;
    // A target already listed is not added twice, but the list is still sorted, so adding it again
    // applies a changed sorting order.
    bool known = std::any_of(_inputTargetList.begin(), _inputTargetList.end(),
                             [&](const engine::Ref<UserInput>& r) { return r.Is(target); });
    if (!known) _inputTargetList.emplace_back(target);
    SortByZOrder();
}

void InputManager::Remove(UserInput* target) {
    if (!target) return;
    std::erase_if(_inputTargetList, [&](const engine::Ref<UserInput>& r) { return r.Is(target); });
    // The finger stays tracked until it ends, so it cannot press something else meanwhile.
    if (_inputTarget.Is(target)) _inputTarget.reset();
}

// A living target without a collider is dropped too, and stays out until it is added again.
void InputManager::DropDeadTargets() {
    std::erase_if(_inputTargetList, [](const engine::Ref<UserInput>& r) { return !r || !r->TouchCollider(); });
}

void InputManager::SortByZOrder() {
    DropDeadTargets();
    // Stable, so that equal sorting orders keep their registration order and picks are predictable.
    std::stable_sort(_inputTargetList.begin(), _inputTargetList.end(),
                     [](const engine::Ref<UserInput>& a, const engine::Ref<UserInput>& b) {
                         // Orders 2, 5, 5 become 5, 5, 2, with the earlier registered 5 still
                         // first.
                         return a->GetZOrder() > b->GetZOrder();
                     });
}

void InputManager::Sort(const std::function<bool(const UserInput*, const UserInput*)>& less) {
    if (!less) return;
    std::stable_sort(_inputTargetList.begin(), _inputTargetList.end(),
                     [&](const engine::Ref<UserInput>& a, const engine::Ref<UserInput>& b) {
                         // Dead entries sink to the back; the next hit test drops them.
                         if (!a || !b) return static_cast<bool>(a) && !b;
                         return less(a.get(), b.get());
                     });
}

std::vector<UserInput*> InputManager::Targets() const {
    std::vector<UserInput*> out;
    for (auto& r : _inputTargetList)
        if (r) out.push_back(r.get());
    return out;
}

UserInput* InputManager::GrabbedTarget() const { return _inputTarget.get(); }

engine::Camera* InputManager::MainCamera() {
    // Looked up again once the cached camera is gone, for instance after a scene change.
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    return _mainCamera.get();
}

// Flattens the result to z 0. Without a camera the origin is returned, which looks the same as a
// real point there.
Vector3 InputManager::ToWorld(Vector2 screen) {
    engine::Camera* cam = MainCamera();
    if (!cam) return Vector3(0, 0, 0);
    Vector3 p = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    p.z = 0;
    return p;
}

InputManager::State InputManager::GetState() const {
    if (engine::Input::mousePresent) return State::Mouse;
    if (engine::Input::touchCount() > 0) return State::Touch;
    return State::None;
}

// Only the tracked finger counts, and a finger is tracked only after it has grabbed a target. A
// touch that hit nothing therefore ends in the warning and the origin.
Vector3 InputManager::GetInputWorldPosition() {
    if (engine::Input::mousePresent) return ToWorld(Vector2(engine::Input::mousePosition()));
    if (_targetFingerID != -1) {
        for (const engine::Touch& t : engine::Input::touches())
            if (t.fingerId == _targetFingerID) return ToWorld(t.position);
    }
    engine::Debug::LogWarning("Touch Input 상태가 아닌데 터치좌표 호출함수가 실행되었음. return Vector3.zero");
    return Vector3(0, 0, 0);
}

void InputManager::Update() {
    if (_pause) {
        // Runs on every paused frame; after the first there is no target left, so no further
        // release event is raised.
        InputRelease();
        return;
    }
    if (engine::Input::mousePresent)
        MouseStep();
    else
        TouchStep();
    // Comes after the step, so a press made in the same frame is released again at once.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) InputRelease();
}

void InputManager::OnApplicationPause(bool paused) {
    if (paused) InputRelease();
}

void InputManager::MouseStep() {
    if (engine::Input::GetMouseButtonDown(0)) {
        Vector3 point = ToWorld(Vector2(engine::Input::mousePosition()));
        DropDeadTargets();
        // A press over the UI grabs nothing, so the held frames that follow reach Drag without a
        // target and do nothing.
        if (Util::IsMouseOverUI()) {
            OnTouchStartEvent.Invoke(ETouchType::UI, point);
            return;
        }
        TryPress(point, -1);
    } else if (engine::Input::GetMouseButton(0)) {
        Drag(ToWorld(Vector2(engine::Input::mousePosition())), false);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        InputRelease();
    }
}

void InputManager::TouchStep() {
    const int count = engine::Input::touchCount();
    if (count == 0) {
        _targetFingerID = -1;
        return;
    }
    // A copy: a listener may change the manager's state, never this frame's touches.
    const std::vector<engine::Touch> touches = engine::Input::touches();
    for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
        const engine::Touch& t = touches[static_cast<size_t>(i)];
        // While one finger is tracked, new ones are ignored. A press that hits no target leaves
        // the id at -1, so another finger may still press.
        if (t.phase == engine::TouchPhase::Began && _targetFingerID == -1) {
            Vector3 point = ToWorld(t.position);
            // Takes the index in the touch list, not the finger id. The two can differ: once
            // finger 0 lifts, finger 1 may sit at index 0.
            if (Util::IsTouchOverUI(i)) {
                OnTouchStartEvent.Invoke(ETouchType::UI, point);
                continue;
            }
            DropDeadTargets();
            TryPress(point, t.fingerId);
        } else if (t.phase == engine::TouchPhase::Moved && t.fingerId == _targetFingerID) {
            Drag(ToWorld(t.position), true);
        } else if ((t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) &&
                   t.fingerId == _targetFingerID) {
            InputRelease();
        }
    }
}

void InputManager::TryPress(Vector3 point, int fingerId) {
    for (auto& r : _inputTargetList) {
        UserInput* u = r.get();
        // Targets skipped here do not block the ones behind them.
        if (!u || !(u->useClick || u->useDrag) || !u->Interactable()) continue;
        engine::Collider2D* c = u->TouchCollider();
        if (!c || !c->OverlapPoint(Vector2(point))) continue;
        Press(u, point, fingerId);
        OnTouchStartEvent.Invoke(ETouchType::UserInput, point);
        // Leaving right away matters: a press listener may add or remove targets, and going on
        // with the loop would then use an invalid iterator.
        return;
    }
    OnTouchStartEvent.Invoke(ETouchType::None, point);
}

void InputManager::Press(UserInput* target, Vector3 point, int fingerId) {
    // The grab and both flags are set before onPress, so a listener sees the finished state and
    // may already release.
    _inputTarget = target;
    if (fingerId != -1) _targetFingerID = fingerId;
    target->SetClicked(true);
    _prevInputPosition = Vector3(point.x, point.y, 0);
    Vector3 p = target->transform()->position();
    // Keeps the grip point and the depth. A target at (2, 1, 5) pressed at (1.5, 1) gives (0.5, 0,
    // 5), so dragging to (3, 1) asks for (3.5, 1, 5).
    _targetOffset = Vector3(p.x - point.x, p.y - point.y, p.z);
    target->SetEnter(true);
    target->onPress.Invoke(target);
}

void InputManager::Drag(Vector3 point, bool onlyUpdatePrevWhenMoved) {
    UserInput* u = _inputTarget.get();
    if (!u) return;
    bool moved = false;
    // The limit applies to the squared distance, so movement counts from 0.00001 units.
    if (u->Interactable() && u->useDrag && (point - _prevInputPosition).sqrMagnitude() >= 1e-10f) {
        u->Move(point + _targetOffset);
        moved = true;
        u->onDrag.Invoke(u);
    }
    // Touch keeps the old position until a move counts, so tiny steps add up: of three steps of
    // 0.000004 in one direction, the third triggers a drag. The mouse updates it every frame, so
    // such steps never do.
    if (moved || !onlyUpdatePrevWhenMoved) _prevInputPosition = point;
}

void InputManager::InputRelease() {
    engine::Ref<UserInput> target = _inputTarget;
    // Cleared first: a release listener that releases again must not raise a second release.
    _inputTarget.reset();
    if (target) {
        target->SetClicked(false);
        engine::Collider2D* c = target->TouchCollider();
        // During onRelease the enter flag tells whether the pointer ended over the target. The
        // position lookup needs the tracked finger, which is why the id is cleared last.
        target->SetEnter(c && c->OverlapPoint(GetInputWorldPosition2d()));
        target->onRelease.Invoke(target.get());
        // Tested again because a release listener may have destroyed the target.
        if (target) target->SetEnter(false);
    }
    _targetFingerID = -1;
}

}  // namespace Morvo::Module::Input
