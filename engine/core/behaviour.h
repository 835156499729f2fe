#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace engine {

class Collider2D;
struct Collision2D;

// A component with an enabled switch.
class SwitchableComponent : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool enabledSelf() const override { return enabled_; }

private:
    bool enabled_ = true;
};

// Base of the game's scripts: frame entry points, physics callbacks, coroutines and
// messages by name.
class Behaviour : public SwitchableComponent {
public:
    Behaviour();
    ~Behaviour() override;

    // Runs the routine at once up to its first wait. Null handle when the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    // SendMessage(objectName, method, text) reaches methods registered here.
    void RegisterMessage(const std::string& method, std::function<void(const std::string&)> fn);
    bool HandleMessage(const std::string& method, const std::string& text);

    // Calls fn after delay seconds of scaled time (a small routine; stops with the object, and
    // the returned handle stops it or is awaited). Same order as Tweening::DelayedCall.
    Coroutine Invoke(float delay, std::function<void()> fn);

protected:
    virtual void Start() {}
    // The engine's own bodies only note that a behaviour does not override them: the update
    // passes then stop visiting it.
    virtual void Update() { passMask_ &= ~kPassUpdate; }
    virtual void FixedUpdate() { passMask_ &= ~kPassFixed; }
    virtual void LateUpdate() { passMask_ &= ~kPassLate; }
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

public:
    // Physics callbacks (delivered by the physics system after its step).
    virtual void OnCollisionEnter2D(const Collision2D& c) {}
    virtual void OnCollisionStay2D(const Collision2D& c) {}
    virtual void OnCollisionExit2D(const Collision2D& c) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    // Particle trigger module callback.
    virtual void OnParticleTrigger() {}

    bool started() const { return started_; }

private:
    friend struct World;
    static constexpr uint8_t kPassFixed = 1, kPassUpdate = 2, kPassLate = 4;
    bool started_ = false;
    bool startQueued_ = false;
    bool activeCached_ = false;                                // isActiveAndEnabled() as of activeEpoch_
    uint8_t passMask_ = kPassFixed | kPassUpdate | kPassLate;  // passes it may override
    uint32_t activeEpoch_ = 0;
    int32_t passSlot_[3] = {-1, -1, -1};  // its index in each of the World's pass lists
    std::map<std::string, std::function<void(const std::string&)>> messages_;
};

}  // namespace engine
