#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

namespace detail {
// Casts a component to T by its dynamic type, remembering per T the offsets of the last few
// dynamic types met: lookups by type then cost a vtable read and a few compares instead of a
// dynamic_cast for every component of every object asked.
template <typename T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool is = false;
        };
        constexpr int kEntries = 8;
        thread_local Entry cache[kEntries];
        thread_local int next = 0;
        const std::type_info* type = &typeid(*c);
        for (const Entry& e : cache) {
            if (e.type != type) continue;
            if (!e.is) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
        }
        T* t = dynamic_cast<T*>(c);
        Entry& e = cache[next];
        next = (next + 1) % kEntries;
        e.type = type;
        e.is = t != nullptr;
        e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
        return t;
    }
}
}  // namespace detail

// A node of the scene: owns its components and its child objects.
class GameObject : public Object {
public:
    // A new object in the active scene (or under parent). The builder's way of making objects.
    static GameObject* Create(const std::string& name = "New Game Object", Transform* parent = nullptr);
    // The same with a RectTransform, for canvas UI.
    static GameObject* CreateUI(const std::string& name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        // Null when its Awake or OnEnable destroyed it (or its object).
        return Attach(std::move(c)) ? raw : nullptr;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->parent_) {
            if (!includeInactive && !g->activeInHierarchy()) continue;
            if (auto* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void SetActive(bool on);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    Scene* scene() const;
    GameObject* parentObject() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    std::string tag = "Untagged";
    int layer = 0;

    // First active object with this name in any loaded scene; "a/b" finds by path from a root.
    static GameObject* Find(const std::string& name);

private:
    friend class Transform;
    friend struct World;
    friend class Scene;
    GameObject(const std::string& name, bool rect);
    static GameObject* Place(std::unique_ptr<GameObject> go, Transform* parent);
    bool Attach(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Transform> t);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;
    // Which walk over this object's components and children is running: while one is, its
    // children must not move (the walk would miss or repeat them).
    enum class Walk : uint8_t { None, Activating, Deactivating };
    Walk walk_ = Walk::None;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool i) const {
    return gameObject_->GetComponentInChildren<T>(i);
}
template <typename T>
T* Component::GetComponentInParent(bool i) const {
    return gameObject_->GetComponentInParent<T>(i);
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool i) const {
    return gameObject_->GetComponentsInChildren<T>(i);
}

// Every live component of type T in the loaded scenes (active objects only unless asked).
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    auto v = FindObjectsOfType<T>(includeInactive);
    return v.empty() ? nullptr : v.front();
}

// SendMessage from the native side: to the first active object with that name, to the
// method a behaviour registered. False (and a logged error) when nothing takes it.
bool SendMessage(const std::string& objectName, const std::string& method, const std::string& text);

inline void Destroy(Object* o) { Object::Destroy(o); }
inline void Destroy(Object* o, float delay) { Object::Destroy(o, delay); }
inline void DestroyImmediate(Object* o) { Object::DestroyImmediate(o); }
inline void DontDestroyOnLoad(Object* o) { Object::DontDestroyOnLoad(o); }

}  // namespace engine

#include "engine/core/scene.h"

namespace engine {
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->roots()) r->GetComponentsInChildren<T>(out, includeInactive);
    return out;
}
}  // namespace engine
