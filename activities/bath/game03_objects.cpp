/*
 * Carries a toy or ship from spawn to exit. Init resets the object and sets its drift; Update then
 * moves it until it passes x = 11 or -11 and is switched off. A toy's velocity is originVelocity
 * plus addVelocity, where shots and collisions put pushes that fade. DeadObject halts the object
 * until the next Init.
 */
#include "activities/bath/game03_objects.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::Vector2;
using Top::Common::TidlowCommon;

void Game03Objects::Awake() { Find(); }

// Fills only references that are still empty, so both Awake and Init can call it in either order.
// The skeleton is looked for on the first child.
void Game03Objects::Find() {
    if (!rigi) rigi = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    if (!sk && transform()->childCount() > 0)
        sk = engine::Ref<engine::skeleton::SkeletonAnimation>(
            transform()->GetChild(0)->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>());
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void Game03Objects::Init(int kind, float shipSpeed, float vx, float vy) {
    Find();
    isLive = true;
    gameObject()->SetActive(true);
    id = kind;
    if (kind != kShip) SetAni("idle");
    speed = shipSpeed;
    originVelocity = {vx, vy};
    addVelocity = {0, 0};
    if (rigi) rigi->SetVelocity({0, 0});
    if (sk && sk->skeleton()) sk->skeleton()->color = engine::Color::white();
    if (rigi) rigi->SetSimulated(true);
}

void Game03Objects::SetAni(const std::string& name) {
    // A skeleton playing nothing reads as "", which contains no name.
    const std::string current = sk ? sk->AnimationName(0) : std::string();
    // Update asks for idle on every slow frame, so a request for the running animation must end
    // here or it would keep restarting.
    if (!name.empty() && current.find(name) != std::string::npos) return;
    if (name.find("spin_") != std::string::npos && current.find("idle") != std::string::npos) PlaySound();
    if (name == "idle") StopSound();
    if (sk && sk->valid()) TidlowCommon::SetAnimation(sk.get(), name, true);
}

void Game03Objects::PlaySound() {
    if (!audioSource) return;
    audioSource->clip = clips[static_cast<size_t>(engine::Random::Range(0, 3))];
    if (audioSource->clip) audioSource->Play();
}

void Game03Objects::StopSound() {
    if (audioSource) audioSource->Stop();
}

void Game03Objects::DeadObject() {
    StopSound();
    isLive = false;
    if (rigi) rigi->SetSimulated(false);
}

void Game03Objects::AddVelocity(float x, float y) { addVelocity = {x, y}; }

void Game03Objects::AddVelocityY(float y) {
    // Cancels the drift for a moment: after the next update the toy moves sideways at 0.09 of its
    // drift speed, then regains it as addVelocity fades.
    addVelocity.x = -originVelocity.x;
    addVelocity.y += y;
}

void Game03Objects::Update() {
    if (!isLive) return;
    engine::Transform* t = transform();
    if (IsShip()) {
        engine::Vector3 p = t->position();
        p.x += (left ? 1.0f : -1.0f) * speed * engine::Time::deltaTime;
        t->SetPosition(p);
    } else {
        addVelocity = addVelocity * value;
        if (rigi) rigi->SetVelocity(addVelocity + originVelocity);
        // A shot's push of 1.7 shrinks by 0.91 per update and falls below 0.2 after 23 updates,
        // which ends the spin.
        if (addVelocity.y < 0.2f) SetAni("idle");
    }
    const float x = t->position().x;
    if (x > 11 || x < -11) gameObject()->SetActive(false);
}

void Game03Objects::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::GameObject* go = c.collider ? c.collider->gameObject() : nullptr;
    Game03Objects* other = go ? go->GetComponent<Game03Objects>() : nullptr;
    if (!other) return;
    const float selfY = transform()->position().y, otherY = other->transform()->position().y;
    // Ships show no effect of a push, since Update moves them without addVelocity. A toy above a
    // ship gets 0.15, one below it -0.3.
    if (IsShip()) {
        other->AddVelocityY(otherY > selfY ? 0.15f : -0.3f);
    } else if (other->IsShip()) {
        AddVelocityY(otherY <= selfY ? 0.15f : -0.3f);
    } else if (otherY > selfY) {
        other->AddVelocityY(0.3f);
        AddVelocityY(-0.3f);
    } else if (otherY < selfY) {
        AddVelocityY(0.3f);
        other->AddVelocityY(-0.3f);
    } else if (other->transform()->position().x > transform()->position().x) {
        // At equal heights x decides: the left toy gets 0.4 and the right one -0.4, so the pair
        // still separates.
        other->AddVelocityY(-0.4f);
        AddVelocityY(0.4f);
    } else {
        other->AddVelocityY(0.4f);
        AddVelocityY(-0.4f);
    }
}

}  // namespace Zaridar
