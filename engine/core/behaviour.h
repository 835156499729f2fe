#pragma once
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
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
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
    bool started_ = false;
    bool startQueued_ = false;
    std::map<std::string, std::function<void(const std::string&)>> messages_;
};

}  // namespace engine
