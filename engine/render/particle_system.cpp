/*
 * Simulates particles on the CPU, without drawing them. Enabled systems put themselves in one
 * shared list, and UpdateAll walks it each frame: first every system advances, then trigger
 * callbacks go out. Advance ages and moves the existing particles, emits new ones through Emit,
 * then tests the particles against the trigger colliders. PlayOne and StopOne set the playing and
 * emitting flags that steer this, while particles left by a plain stop still run out.
 * InstallParticleSystems must run for the frame loop to drive any of it.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/systems.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"

namespace engine {

namespace {
// One bit of Particle::insideMask per collider index, so this can't exceed 64 without a wider
// mask: shifting a 64-bit value by 64 or more is undefined.
constexpr size_t kMaxTriggerColliders = 64;
std::vector<ParticleSystem*>& Live() {
    static std::vector<ParticleSystem*> v;
    return v;
}
}  // namespace

// ---- trigger module -----------------------------------------------------------------

void ParticleSystem::TriggerModule::AddCollider(Collider2D* c) {
    if (!c) {
        Debug::LogWarning("ParticleSystem trigger: null collider ignored");
        return;
    }
    if (colliders_.size() >= kMaxTriggerColliders) {
        Debug::LogWarning(fmt::format("ParticleSystem trigger: at most {} colliders, \"{}\" ignored",
                                      kMaxTriggerColliders, c->gameObject()->name));
        return;
    }
    colliders_.emplace_back(c);
}

// Removes only the first matching slot, and does nothing, without a warning, when no slot matches.
// The index overload does the erasing, which moves later colliders down one index.
void ParticleSystem::TriggerModule::RemoveCollider(Collider2D* c) {
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i].Is(c)) {
            RemoveCollider(static_cast<int>(i));
            return;
        }
}

void ParticleSystem::TriggerModule::RemoveCollider(int index) {
    if (index < 0 || index >= colliderCount()) {
        Debug::LogWarning(fmt::format("ParticleSystem trigger: no collider {}", index));
        return;
    }
    colliders_.erase(colliders_.begin() + index);
}

void ParticleSystem::TriggerModule::SetCollider(int index, Collider2D* c) {
    if (index < 0 || static_cast<size_t>(index) >= kMaxTriggerColliders) {
        Debug::LogWarning(fmt::format("ParticleSystem trigger: collider index {} out of range", index));
        return;
    }
    // Setting past the end grows the list with empty slots: index 3 on an empty list gives four
    // slots, of which the first three are empty. Advance skips a slot that yields null, but it
    // still counts in colliderCount.
    if (static_cast<size_t>(index) >= colliders_.size()) colliders_.resize(static_cast<size_t>(index) + 1);
    colliders_[static_cast<size_t>(index)] = Ref<Collider2D>(c);
}

Collider2D* ParticleSystem::TriggerModule::GetCollider(int index) const {
    if (index < 0 || index >= colliderCount()) return nullptr;
    return colliders_[static_cast<size_t>(index)].get();
}

// ---- lifecycle ----------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    Live().push_back(this);
    if (main.playOnAwake) PlayOne();
}

void ParticleSystem::OnDisable() {
    auto& v = Live();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Runs on every disable, so a system that is enabled again starts with no old particles.
    StopOne(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlayOne();
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>()) p->PlayOne();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior how) {
    if (!withChildren) {
        StopOne(how);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->StopOne(how);
}

void ParticleSystem::Clear(bool withChildren) {
    auto clear = [](ParticleSystem* p) {
        p->particles_.clear();
        p->entered_.clear();
    };
    if (!withChildren) {
        clear(this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) clear(p);
}

void ParticleSystem::PlayOne() {
    if (!isActiveAndEnabled()) return;  // an inactive system starts when its object does
    // Play on a running system changes nothing; it neither rewinds the cycle nor reseeds. A seed
    // set meanwhile takes effect at the next start.
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    // Spreads the seed over the whole state, with unsigned wraparound, so that small seeds don't
    // begin from small states. Restarting with the same seed repeats the same sequence.
    rng_ = seed_ * 747796405u + 2891336453u;
    // Xorshift never leaves zero, so every later number would be zero too.
    if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::StopOne(ParticleSystemStopBehavior how) {
    playing_ = false;
    emitting_ = false;
    if (how == ParticleSystemStopBehavior::StopEmittingAndClear) {
        particles_.clear();
        entered_.clear();
    }
}

void ParticleSystem::SetTime(float t) {
    if (!std::isfinite(t) || t < 0) {
        Debug::LogWarning(fmt::format("ParticleSystem on \"{}\": time {} is invalid", gameObject()->name, t));
        return;
    }
    // Moves only the cycle clock; live particles and the emission carry stay as they are. A time
    // past the end is held at the duration.
    time_ = std::min(t, Duration());
}

float ParticleSystem::Duration() {
    if (main.duration > 0 && std::isfinite(main.duration)) return main.duration;
    // Advance asks for the duration on each update while playing, so the flag limits the warning
    // to one per system.
    if (!warnedDuration_) {
        warnedDuration_ = true;
        Debug::LogWarning(fmt::format("ParticleSystem on \"{}\": duration {} is invalid, using 0.05",
                                      gameObject()->name, main.duration));
    }
    return 0.05f;
}

float ParticleSystem::NextRandom() {
    // xorshift32: small, fast and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so dividing by 2^24 gives a value from 0 up to but
    // never reaching 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// ---- simulation -----------------------------------------------------------------------

void ParticleSystem::Emit(int n) {
    // Room is negative when maxParticles was lowered below the live count; nothing is emitted then
    // until enough particles have died.
    int room = std::max(0, main.maxParticles) - particleCount();
    n = std::min(n, room);
    if (n <= 0) return;
    Transform* t = transform();
    Vector3 origin = t->position();
    Vector3 dir = t->TransformDirection(Vector3::up());
    float k = 1;
    switch (main.scalingMode) {
        // Particles travel along the up axis, so only the y scale matters. The absolute value
        // keeps a mirrored object from reversing their speed.
        case ParticleSystemScalingMode::Hierarchy: k = std::fabs(t->lossyScale().y); break;
        case ParticleSystemScalingMode::Local: k = std::fabs(t->localScale().y); break;
        case ParticleSystemScalingMode::Shape: k = 1; break;
    }
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = dir * (main.startSpeed * k);
        // A random number is drawn even for a constant lifetime or a particle that is then
        // skipped, so the sequence depends only on how many emissions were tried.
        float life = main.startLifetime.Evaluate(NextRandom());
        if (!(life > 0) || !std::isfinite(life)) continue;  // a particle without life is never seen
        p.startLifetime = p.remainingLifetime = life;
        p.startColor = main.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Advance(float dt) {
    // Entries last for one update only, so OnParticleTrigger receivers must read them before the
    // next one.
    entered_.clear();
    // Existing particles age and travel; a stopped system lets them run out.
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());

    // Emission comes after ageing, so new particles begin this update at the origin with their
    // full lifetime.
    if (playing_) {
        float duration = Duration();
        float emitTime = dt;
        float t0 = time_;
        time_ += dt;
        if (time_ >= duration) {
            if (main.loop) {
                // Keeps the overshoot so that cycles don't drift: with a duration of 5, a time of
                // 5.02 becomes 0.02.
                time_ = std::fmod(time_, duration);
            } else {
                // Only the part of the step inside the cycle emits. With a duration of 5, a start
                // at 4.75 and a step of 0.5, that is 0.25 seconds.
                emitTime = std::max(0.0f, duration - t0);
                time_ = duration;
            }
        }
        if (emitting_ && emission.enabled && emission.rateOverTime > 0 && std::isfinite(emission.rateOverTime)) {
            // The carry holds fractions of a particle between updates. At 10 per second and steps
            // of 0.25, the first adds 2.5, emits 2 and keeps 0.5; the second reaches 3 and emits
            // 3.
            emitCarry_ += emission.rateOverTime * emitTime;
            int n = static_cast<int>(std::floor(emitCarry_));
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        if (!main.loop && time_ >= duration) {
            emitting_ = false;
            if (particles_.empty()) playing_ = false;
        }
    }

    if (!trigger.enabled || trigger.colliders_.empty()) return;
    auto& cols = trigger.colliders_;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        uint64_t mask = 0;
        for (size_t c = 0; c < cols.size(); ++c) {
            Collider2D* col = cols[c].get();
            if (col && col->OverlapPoint(Vector2(p.position))) mask |= uint64_t{1} << c;
        }
        // Entering means a bit set now that was clear before. Going from mask 01 to 11 counts
        // through the second collider, while staying at 11 doesn't. A new particle has mask 0, so
        // one emitted inside a collider enters at once.
        bool entered = (mask & ~p.insideMask) != 0;
        p.insideMask = mask;
        if (entered && trigger.enter == ParticleSystemOverlapAction::Kill) {
            particles_.erase(particles_.begin() + static_cast<long>(i));
            // The next particle has moved into slot i, so the index must not advance.
            continue;
        }
        if (entered && trigger.enter == ParticleSystemOverlapAction::Callback) {
            entered_.push_back(p);
            triggered_ = true;
        }
        ++i;
    }
}

void ParticleSystem::UpdateAll(float dt) {
    // The negated comparison also rejects NaN; a zero step passes.
    if (!(dt >= 0) || !std::isfinite(dt)) return;
    // A copy of the list, because callbacks may enable or disable systems and so change the live
    // one. The refs are checked again before each use.
    std::vector<Ref<ParticleSystem>> systems(Live().begin(), Live().end());
    for (auto& r : systems)
        if (ParticleSystem* p = r.get()) p->Advance(dt);
    // Callbacks last, so one may stop or destroy any system safely.
    for (auto& r : systems) {
        ParticleSystem* p = r.get();
        if (!p || !p->triggered_) continue;
        p->triggered_ = false;
        // Receivers are gathered before any is called, since a callback may add or remove
        // components on this object.
        std::vector<Ref<Behaviour>> receivers;
        for (auto& c : p->gameObject()->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
        for (auto& rb : receivers)
            if (Behaviour* b = rb.get(); b && b->isActiveAndEnabled()) b->OnParticleTrigger();
    }
}

void InstallParticleSystems() {
    // Makes repeated calls harmless: a second hook would advance every system twice per frame.
    if (Systems::Has("particles")) return;
    Systems::Add(Phase::Tweens, "particles", [] { ParticleSystem::UpdateAll(Time::deltaTime); });
    Systems::AddReset("particles", [] { Live().clear(); });
}

}  // namespace engine
