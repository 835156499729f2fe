/*
 * Recolours, rescales and spins objects a little each frame. The colour follows the particle
 * system's own clock, while scaling and spinning add up Time::deltaTime. Scaling runs as
 * coroutines: one walks the list and starts another for each system, so the changes overlap when
 * delay is shorter than time.
 */
#include "game/common/particle_effects.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/common/tidlow_common_detail.h"

using engine::Color;
using engine::Mathf;
using engine::ParticleSystem;
using engine::Time;
using engine::Vector3;

void ChangeColor::Start() {
    _particleSystem = engine::Ref<ParticleSystem>(GetComponent<ParticleSystem>());
    if (!_particleSystem) {
        engine::Debug::LogError("ChangeColor: no particle system on " + gameObject()->name);
        return;
    }
    _particleSystem->main.startColor = StartColor;
}

void ChangeColor::Update() {
    if (!_particleSystem) return;
    const float t = _particleSystem->time();
    // With a duration of 4 s and midpoint 0.5, d is 2 s, and t = 1 s gives k = 0.5, halfway
    // between the colours.
    const float d = _particleSystem->main.duration * midpoint;
    if (t > d) return;
    // A midpoint at the very start goes straight to the changed colour.
    const float k = d > 0 ? Mathf::Clamp01(t / d) : 1.0f;
    _particleSystem->main.startColor = StartColor + (ChangedColor - StartColor) * k;
}

void ParticleScaleChange::Awake() {
    for (auto* ps : Top::Common::detail::ActiveUnder<ParticleSystem>(gameObject())) particleObjects.emplace_back(ps);
}

void ParticleScaleChange::Start() { StartChangeParticleScale(); }

void ParticleScaleChange::StartChangeParticleScale() { StartCoroutine(CChangeAll()); }

engine::Routine ParticleScaleChange::CChangeAll() {
    // A copy, since particleObjects is public and may change during the waits.
    const auto systems = particleObjects;
    for (const auto& ps : systems) {
        if (!ps) continue;
        StartCoroutine(CChangeScale(engine::Ref<engine::Transform>(ps->transform())));
        ps->Play();
        co_await engine::WaitForSeconds{delay};
    }
}

engine::Routine ParticleScaleChange::CChangeScale(engine::Ref<engine::Transform> target) {
    if (!target) co_return;
    const Vector3 s0 = target->localScale();
    // Relative to the scale found now, so runs compound: scale 2 run twice in turn ends at 4 times
    // the size.
    const Vector3 end = s0 * scale;
    float t = 0;
    while (t < 1) {
        if (!target) co_return;
        target->SetLocalScale(s0 + (end - s0) * Mathf::Clamp01(t));
        co_await engine::NextFrame{};
        // A change of no length ends at the first step.
        t = time > 0 ? t + Time::deltaTime / time : 1.0f;
    }
    // The loop can end between steps: from t = 0.9 a step of 0.2 gives 1.1, so the exact end is
    // set here.
    if (target) target->SetLocalScale(end);
}

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
    // Adds to the stored angle instead of reading it back, so rotation set elsewhere is
    // overwritten. A full turn takes 3.6 s.
    angle.y += 100.0f * Time::deltaTime;
    transform()->SetEulerAngles(angle);
}
