/*
 * Implements the enabled switch, the coroutine entry points and the by-name messages of
 * behaviours. Switching and coroutines end in World, which gets this object as the component or
 * owner, while messages stay in a map inside the behaviour. Invoke is built on StartCoroutine and
 * so obeys the same activity check.
 */
#include "engine/core/behaviour.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

void SwitchableComponent::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Raised before the early return below, so an activity result cached under the old epoch goes
    // stale even when no callback is due.
    ++detail::g_activationEpoch;
    if (IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) return;
    if (on) {
        // The flag keeps OnEnable and OnDisable paired: neither is raised twice in a row.
        if (!enableRaisedFlag()) World::EnableComponent(this);
    } else if (enableRaisedFlag()) {
        World::DisableComponent(this);
    }
}

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    if (IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                          (gameObject() ? gameObject()->name : std::string("?")) + "' is inactive!");
        // The routine starts suspended, so dropping it here destroys its frame without running any
        // of its body.
        return {};
    }
    return Coroutine(World::Start(this, std::move(routine), 0));
}

void Behaviour::StopCoroutine(const Coroutine& c) {
    if (c.valid()) World::Stop(c.id());
}

void Behaviour::StopAllCoroutines() { World::StopOwnedBy(this); }

void Behaviour::RegisterMessage(const std::string& method, std::function<void(const std::string&)> fn) {
    messages_[method] = std::move(fn);
}

bool Behaviour::HandleMessage(const std::string& method, const std::string& text) {
    auto it = messages_.find(method);
    if (it == messages_.end()) return false;
    // Called through a copy, so a handler that registers a new function under its own name doesn't
    // destroy itself while running.
    auto fn = it->second;
    fn(text);
    return true;
}

// Both parameters are taken by value and live in the coroutine frame; references could dangle once
// Invoke returns.
static Routine InvokeRoutine(std::function<void()> fn, float delay) {
    co_await WaitForSeconds{delay};
    fn();
}

Coroutine Behaviour::Invoke(float delay, std::function<void()> fn) {
    return StartCoroutine(InvokeRoutine(std::move(fn), delay));
}

}  // namespace engine
