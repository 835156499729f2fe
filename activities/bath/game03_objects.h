#pragma once
// A floating toy or ship of the water-gun game: it drifts (a toy by its body's velocity, a
// ship by moving itself), spins and rises when a shot pushes it, and nudges what it touches.
#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Zaridar {

class Game03Objects : public engine::Behaviour {
public:
    static constexpr int kShip = 4;

    int id = -1;
    engine::Ref<engine::Rigidbody2D> rigi;
    engine::Ref<engine::skeleton::SkeletonAnimation> sk;
    engine::Vector2 originVelocity{0, 0};
    engine::Vector2 addVelocity{0, 0};
    bool left = false;
    bool isLive = false;
    float value = 0.91f;
    float speed = 1;
    engine::Ref<engine::AudioSource> audioSource;
    std::array<std::shared_ptr<engine::AudioClip>, 3> clips;

    void Init(int kind, float speed, float vx, float vy);
    void SetAni(const std::string& name);
    void PlaySound();
    void StopSound();
    void DeadObject();
    void AddVelocity(float x, float y);
    void AddVelocityY(float y);
    bool IsShip() const { return id == kShip; }

protected:
    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

private:
    void Find();
};

}  // namespace Zaridar
