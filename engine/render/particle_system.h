#pragma once
// Particle systems, simulated headless: how many particles live, for how long, where they
// travel and which trigger colliders they enter. Drawing is the renderer's business.
//
// Each particle starts at the system's position and travels along the system's up axis at
// the start speed (scaled as the scaling mode says). The simulation advances with scaled
// frame time and is deterministic: the same settings and seed give the same particles.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider2D;

enum class ParticleSystemCurveMode { Constant, TwoConstants };
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemOverlapAction { Ignore, Kill, Callback };

// A value that is either a constant or picked per particle between two constants.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 5;
    float constantMin = 0, constantMax = 0;
    float curveMultiplier = 1;  // scales the range

    MinMaxCurve() = default;
    MinMaxCurve(float c) : constant(c) {}
    static MinMaxCurve Range(float lo, float hi) {
        MinMaxCurve m;
        m.mode = ParticleSystemCurveMode::TwoConstants;
        m.constantMin = lo;
        m.constantMax = hi;
        return m;
    }
    // t in [0, 1] picks inside the range.
    float Evaluate(float t) const {
        return mode == ParticleSystemCurveMode::Constant
                   ? constant
                   : (constantMin + (constantMax - constantMin) * t) * curveMultiplier;
    }
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 0;
    float remainingLifetime = 0;
    Color startColor;
    uint64_t insideMask = 0;  // trigger colliders (by index) the particle is inside
};

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5;  // seconds of one cycle; values <= 0 run as 0.05 with a warning
        bool loop = true;
        MinMaxCurve startLifetime{5};
        float startSpeed = 5;
        Color startColor = Color::white();
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
        bool playOnAwake = true;
        int maxParticles = 1000;

        // For a constant lifetime the multiplier is the lifetime itself; for a range it
        // scales the range.
        float startLifetimeMultiplier() const {
            return startLifetime.mode == ParticleSystemCurveMode::Constant ? startLifetime.constant
                                                                           : startLifetime.curveMultiplier;
        }
        void SetStartLifetimeMultiplier(float m) {
            if (startLifetime.mode == ParticleSystemCurveMode::Constant)
                startLifetime.constant = m;
            else
                startLifetime.curveMultiplier = m;
        }
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
    };
    // Up to 64 colliders; a particle entering one raises OnParticleTrigger on the
    // behaviours of this system's object (or dies, with Kill).
    class TriggerModule {
    public:
        bool enabled = false;
        ParticleSystemOverlapAction enter = ParticleSystemOverlapAction::Callback;

        void AddCollider(Collider2D* c);
        void RemoveCollider(Collider2D* c);
        void RemoveCollider(int index);
        void SetCollider(int index, Collider2D* c);
        Collider2D* GetCollider(int index) const;  // null when gone or out of range
        int colliderCount() const { return static_cast<int>(colliders_.size()); }

    private:
        friend class ParticleSystem;
        std::vector<Ref<Collider2D>> colliders_;
    };

    MainModule main;
    EmissionModule emission;
    TriggerModule trigger;

    // withChildren: the systems on child objects too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior how = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);

    // Playing from Play until Stop, or until a non-looping cycle has ended and its last
    // particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    void SetTime(float t);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& GetParticles() const { return particles_; }
    // The particles that entered a trigger collider in the last update.
    const std::vector<Particle>& GetTriggerParticles() const { return entered_; }

    uint32_t randomSeed() const { return seed_; }
    void SetRandomSeed(uint32_t s) { seed_ = s; }

    // Advances every system by dt seconds and raises trigger callbacks (the frame loop
    // calls this with the scaled frame time).
    static void UpdateAll(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayOne();
    void StopOne(ParticleSystemStopBehavior how);
    void Advance(float dt);
    void Emit(int n);
    float NextRandom();
    float Duration();

    std::vector<Particle> particles_;
    std::vector<Particle> entered_;
    bool playing_ = false;
    bool emitting_ = false;
    bool triggered_ = false;
    bool warnedDuration_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    uint32_t seed_ = 0;
    uint32_t rng_ = 1;
};

void InstallParticleSystems();

}  // namespace engine
