#pragma once
// Components that animate a particle effect by themselves: its start colour, its scale and a
// constant spin.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/render/particle_system.h"

// Moves the start colour from StartColor to ChangedColor over the first `midpoint` fraction of
// the effect's duration, then keeps it.
class ChangeColor : public engine::Behaviour {
public:
    float midpoint = 0.5f;
    engine::Color StartColor = engine::Color::white();
    engine::Color ChangedColor = engine::Color::white();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
};

// Grows or shrinks each particle system of the hierarchy to `scale` times its size over `time`
// seconds, starting them `delay` seconds apart.
class ParticleScaleChange : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleObjects;
    float scale = 1;
    float time = 1;
    float delay = 0;

    void StartChangeParticleScale();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine CChangeAll();
    engine::Routine CChangeScale(engine::Ref<engine::Transform> target);
};

// Spins the object about the vertical axis at 100 degrees a second.
class Rotate : public engine::Behaviour {
public:
    engine::Vector3 angle;

protected:
    void Start() override;
    void Update() override;
};
