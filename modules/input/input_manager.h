#pragma once
// Polls the mouse or the touches every frame and drives one grabbed world target at a time.
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "modules/core/singleton.h"

namespace Morvo::Module::Input {

class UserInput;

enum class ETouchType { None = 0, UserInput = 1, UI = 2 };

class InputManager : public Core::PersistentSingleton<InputManager> {
public:
    enum class State { None = 0, Mouse = 1, Touch = 2 };

    // A hair below 13/6, the widest playable aspect.
    static inline float MaxScreenRatio = 2.16666f;

    // Raised at every new press with what it hit and the pointer's world point.
    engine::Event<ETouchType, engine::Vector3> OnTouchStartEvent;

    engine::BoxCollider2D* MovableBoundary() const { return _movableBoundary.get(); }
    void SetMovableBoundary(engine::BoxCollider2D* box) { _movableBoundary = box; }
    bool Pause() const { return _pause; }
    void SetPause(bool on) { _pause = on; }

    void Add(UserInput* target);
    // Forgets a grab of this target without a release event.
    void Remove(UserInput* target);
    // Drops dead targets, then orders by sorting order, highest first; equal orders keep
    // their registration order.
    void SortByZOrder();
    // The caller's order (stable); no cleaning. The next Add sorts by sorting order again.
    void Sort(const std::function<bool(const UserInput*, const UserInput*)>& less);
    void InputRelease();
    State GetState() const;
    engine::Vector3 GetInputWorldPosition();
    engine::Vector2 GetInputWorldPosition2d() { return engine::Vector2(GetInputWorldPosition()); }
    void SetTargetOffset(engine::Vector3 offset) { _targetOffset = offset; }

    // Read-only views for callers that reorder or inspect.
    std::vector<UserInput*> Targets() const;
    UserInput* GrabbedTarget() const;
    engine::Camera* MainCamera();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void MouseStep();
    void TouchStep();
    // The first pressable target under the point gets the press; the event tells what was hit.
    void TryPress(engine::Vector3 point, int fingerId);
    void Press(UserInput* target, engine::Vector3 point, int fingerId);
    void Drag(engine::Vector3 point, bool onlyUpdatePrevWhenMoved);
    void DropDeadTargets();
    engine::Vector3 ToWorld(engine::Vector2 screen);

    engine::Ref<engine::BoxCollider2D> _movableBoundary;
    bool _pause = false;
    std::vector<engine::Ref<UserInput>> _inputTargetList;
    engine::Ref<UserInput> _inputTarget;
    int _targetFingerID = -1;
    engine::Vector3 _prevInputPosition;
    engine::Vector3 _targetOffset;
    engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace Morvo::Module::Input
