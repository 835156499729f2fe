/*
 * Two frame-polled components react to a Space press: one runs a timed turn through its timer and
 * isRotating flag, the other flips one flag.
 */
#include "game/common/particle_test_tools.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

void ParticleRotate::Update() {
    if (Input::GetKeyDown(KeyCode::Space)) {
        if (particle) particle->Play();
        isRotating = true;
    }
    if (!isRotating) return;
    // Another press during a turn replays the effect but leaves the timer running, so the turn
    // still ends RotateDuration after it began.
    timer += engine::Time::deltaTime;
    const float step = RotateSpeed * engine::Time::deltaTime;
    switch (Axis) {
        case MoveAxisState::X: transform()->Rotate(Vector3{step, 0, 0}); break;
        case MoveAxisState::Y: transform()->Rotate(Vector3{0, step, 0}); break;
        case MoveAxisState::Z: transform()->Rotate(Vector3{0, 0, step}); break;
    }
    if (timer >= RotateDuration) {
        timer = 0;
        isRotating = false;
        transform()->SetRotation(engine::Quaternion::identity());
    }
}

void Test::Update() {
    if (!Input::GetKeyDown(KeyCode::Space)) return;
    // The flag starts false, so the first press shows both.
    isActivate = !isActivate;
    if (selectImage) selectImage->SetActive(isActivate);
    if (_particleSystem) _particleSystem->gameObject()->SetActive(isActivate);
}
