/*
 * Gives each object an increasing id and a life record it shares with its Refs, and passes
 * destruction on to World, either queued or at once.
 */
#include "engine/core/object.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++), life_(std::make_shared<detail::ObjectLife>()) { life_->ptr = this; }

Object::~Object() { life_->ptr = nullptr; }

void Object::Destroy(Object* obj) { World::QueueDestroy(obj); }

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (delay <= 0) {
        Destroy(obj);
        return;
    }
    // The due time is on the scaled clock: at time 10, a delay of 2 is due at 12. The Ref reads
    // null if the object goes sooner.
    World::Get().delayedDestroys.push_back({World::Get().time + delay, Ref<Object>(obj)});
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Destroying the Transform component is not allowed; destroy the GameObject instead.");
        return;
    }
    World::DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) { World::MoveToPersistent(obj); }

}  // namespace engine
