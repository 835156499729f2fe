#pragma once
// Pointer handler interfaces. A component implements the ones it wants; the event system
// delivers each event to the hit object or the nearest parent that handles it.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/pointer_event_data.h"

namespace engine::ui {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};

struct ExecuteEvents {
    // Runs fn on every enabled component of go that implements T; true when there was one.
    template <typename T, typename Fn>
    static bool Execute(GameObject* go, Fn fn) {
        if (!go) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : go->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
        for (auto& r : targets)
            if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<T*>(c));
        return !targets.empty();
    }
    template <typename T>
    static bool CanHandle(GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (auto& c : go->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }
    // go or its nearest parent that handles T; null when none does.
    template <typename T>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g; g = g->parentObject())
            if (CanHandle<T>(g)) return g;
        return nullptr;
    }
    template <typename T, typename Fn>
    static GameObject* ExecuteHierarchy(GameObject* go, Fn fn) {
        GameObject* h = GetEventHandler<T>(go);
        if (!h) return nullptr;
        Ref<GameObject> alive(h);
        Execute<T>(h, fn);
        return alive.get();  // null when its handler destroyed it
    }
};

}  // namespace engine::ui
