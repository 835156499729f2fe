#pragma once
// Bases of the managers: one registered component per manager class.
#include <string>
#include <typeinfo>

#include "engine/core/game_object.h"

namespace Morvo::Module::Core {

// The simple class name of T ("InputManager" for Morvo::Module::Input::InputManager).
std::string SimpleTypeName(const std::type_info& t);

// Bound to its scene: exists only while a scene holds it.
template <typename T>
class Singleton : public engine::Behaviour {
public:
    // The registered instance; never creates.
    static T* Instance() { return instance_.get(); }
    // True when the registered instance is alive; never creates.
    static bool Exist() { return static_cast<bool>(instance_); }

protected:
    void Awake() override {
        if (Exist()) {
            // A duplicate loses only this component; its object and the other components stay.
            engine::Object::Destroy(this);
            return;
        }
        instance_ = engine::Ref<T>(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (instance_.Is(this)) instance_.reset();
    }
    static void SetInstance(T* t) { instance_ = engine::Ref<T>(t); }

private:
    static inline engine::Ref<T> instance_;
};

// Created on first use and kept across scene loads.
template <typename T>
class PersistentSingleton : public Singleton<T> {
public:
    static T* Instance() {
        if (!Singleton<T>::Exist()) {
            auto* go = engine::GameObject::Create(SimpleTypeName(typeid(T)));
            T* t = go->AddComponent<T>();
            // A manager whose own creation step skips the base hook is registered here.
            if (!Singleton<T>::Exist()) Singleton<T>::SetInstance(t);
            engine::Object::DontDestroyOnLoad(go);
        }
        return Singleton<T>::Instance();
    }

protected:
    void Awake() override {
        Singleton<T>::Awake();
        // Set in both outcomes: a duplicate's object survives scene loads too.
        engine::Object::DontDestroyOnLoad(this->gameObject());
    }
};

}  // namespace Morvo::Module::Core
