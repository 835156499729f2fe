#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a GameObject. Engine components (renderers, colliders, UI) and the
// game's behaviours both derive from it.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Whether this component is switched on (components without a switch always are).
    virtual bool enabledSelf() const { return true; }
    // True while the object is active in the hierarchy and the component is enabled.
    bool isActiveAndEnabled() const;

protected:
    // Engine entry points. Order: Awake (once, on first activation), OnEnable, ... OnDisable, OnDestroy.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    friend class GameObject;
    friend struct World;
    bool enableRaisedFlag() const { return enableRaised_; }

private:
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enableRaised_ = false;  // OnEnable has run without a matching OnDisable
    bool destroyPending_ = false;
    bool destroying_ = false;     // its destroy callbacks are running
    bool destroyRaised_ = false;  // OnDestroy has run
};

}  // namespace engine
