#pragma once
// A world object the child can press and drag. Add its collider before this component:
// without a circle, box or polygon collider on the object, a circle is added.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/physics/collider_2d.h"
#include "modules/input/user_input_event.h"

namespace Morvo::Module::Input {

enum class EColliderType { Circle = 0, Box = 1, Polygon = 2 };

class UserInput : public engine::Behaviour {
public:
    UserInputEvent onPress;
    UserInputEvent onRelease;
    UserInputEvent onDrag;
    bool useClick = false;
    bool useDrag = false;
    EColliderType colliderType = EColliderType::Circle;
    float customPaddingLeft = 0;
    float customPaddingRight = 0;
    float customPaddingTop = 0;
    float customPaddingBottom = 0;
    bool boundraryScreen = true;
    bool allowXAxis = true;
    bool allowLeft = true;
    bool allowRight = true;
    bool allowYAxis = true;
    bool allowUp = true;
    bool allowDown = true;
    bool addBannerHeight = false;
    bool interactable = true;

    bool Interactable() const { return interactable; }
    // Registers with the input manager (true) or leaves it (false), then stores the flag.
    void SetInteractable(bool on);
    // True from the press on; during the release listeners, whether the release point lies
    // inside; false after them.
    bool IsEnter() const { return _isEnter; }
    bool IsClicked() const { return _isClicked; }
    engine::Vector3 StartPosition() const { return _startPosition; }
    engine::Collider2D* TouchCollider();

    // Recomputes the four paddings from the collider and the world scale.
    void RefreshColliderData();
    // Moves under the axis locks and the clamping to the screen or the movable boundary.
    void Move(engine::Vector3 t);
    // Sorting order of the first renderer on the object or below it; 0 without one.
    int GetZOrder() const;
    void RemoveAllListeners();
    void SaveStartPosition();
    void SetActive(bool on);
    void ModifyCollsionRadius(float radius);
    void ModifyCollisionSize(engine::Vector2 size);
    // Picks the hit shape on the object (adding a circle when there is none).
    void FindColliderType();

    float paddingLeft() const { return _paddingLeft; }
    float paddingRight() const { return _paddingRight; }
    float paddingTop() const { return _paddingTop; }
    float paddingBottom() const { return _paddingBottom; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class InputManager;
    void SetEnter(bool on) { _isEnter = on; }
    void SetClicked(bool on) { _isClicked = on; }
    void RefreshScreenLimits();

    engine::Ref<engine::Collider2D> touchCollider;
    bool _isEnter = false;
    bool _isClicked = false;
    engine::Vector3 _startPosition;
    float _limitScreenVertical = 0;
    float _limitScreenHorizontal = 0;
    float _paddingLeft = 0;
    float _paddingRight = 0;
    float _paddingTop = 0;
    float _paddingBottom = 0;
    float _ratio = 0;
};

}  // namespace Morvo::Module::Input
