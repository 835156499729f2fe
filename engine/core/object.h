#pragma once
#include <cstdint>
// Base of every engine object, and the weak handle Ref<T> that reads as null once the
// object's destruction has taken effect.
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {
// Bumped whenever an object's active-in-hierarchy state, a component's enabled switch or an
// object's destroyed state may have changed: caches of "active and enabled" compare it.
inline uint32_t g_activationEpoch = 1;
}  // namespace detail

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectLife {
    Object* ptr = nullptr;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    std::string name;

    // True once Destroy or DestroyImmediate has taken effect (every Ref then reads null).
    bool IsDestroyed() const { return life_->ptr == nullptr; }
    const std::shared_ptr<detail::ObjectLife>& life() const { return life_; }

    // Deferred to the end of the frame.
    static void Destroy(Object* obj);
    // Deferred by `delay` seconds of scaled time.
    static void Destroy(Object* obj, float delay);
    static void DestroyImmediate(Object* obj);
    static void DontDestroyOnLoad(Object* obj);

protected:
    // Called by the engine when destruction takes effect: cuts every Ref.
    void MarkDestroyed() {
        life_->ptr = nullptr;
        ++detail::g_activationEpoch;
    }
    friend class GameObject;
    friend class Component;
    friend struct World;

private:
    int instanceId_;
    std::shared_ptr<detail::ObjectLife> life_;
};

// A weak handle to an engine object. Null when empty or when the object has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->life();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), life_(o.life_) {}

    T* get() const { return life_ && life_->ptr ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Down-cast; empty when the object is not a U.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // Identity of the referenced object, even after it was destroyed (for removal from lists).
    bool Is(const Object* o) const { return o && life_ && life_ == o->life(); }
    bool SameAs(const Ref& o) const { return life_ == o.life_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <typename U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<detail::ObjectLife> life_;
};

// Runs fn only while ref is alive; the guard for callbacks that capture scene objects.
template <typename T, typename Fn>
auto Guard(Ref<T> ref, Fn fn) {
    return [ref, fn = std::move(fn)](auto&&... args) mutable {
        if (ref) fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
