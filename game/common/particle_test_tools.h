#pragma once
// Keyboard-driven tools for trying particle effects in a scene: Space starts or toggles them.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

enum class MoveAxisState { X = 0, Y = 1, Z = 2 };

// Space plays the effect and turns the object about one of its own axes for RotateDuration s.
class ParticleRotate : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particle;
    float RotateSpeed = 0;
    float RotateDuration = 0;
    float timer = 0;
    MoveAxisState Axis = MoveAxisState::X;
    bool isRotating = false;

protected:
    void Update() override;
};

// Space shows or hides the selection image and the effect together.
class Test : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> selectImage;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    bool isActivate = false;

protected:
    void Update() override;
};
