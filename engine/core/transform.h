#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Position, rotation and scale relative to the parent. The hierarchy itself (parent,
// ordered children) is owned by the GameObjects; Transform reads and changes it.
class Transform : public Component {
public:
    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Changed();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
    }

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(Vector3 d) { SetPosition(position() + d); }
    void Rotate(Vector3 euler) { SetLocalRotation(localRotation_ * Quaternion::Euler(euler)); }

    // Hierarchy.
    Transform* parent() const;
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int i) const;
    Transform* Find(const std::string& path) const;  // "a/b/c" below this transform
    Transform* root() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* p) const;
    void DetachChildren();

    // The UI layer installs the factory of its RectTransform; core knows none of it.
    using Factory = std::unique_ptr<Transform> (*)();
    static void SetRectFactory(Factory f);
    static std::unique_ptr<Transform> MakeRect();

    // Bumped whenever this transform or an ancestor changes; physics and UI watch it.
    unsigned version() const;

protected:
    virtual void Changed() { ++localVersion_; }
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    unsigned localVersion_ = 0;
    friend class GameObject;

private:
    // False, with an error that says what to do, while a walk over either parent is running.
    static bool CanMove(const GameObject* go, const GameObject* to);
};

}  // namespace engine
