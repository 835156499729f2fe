/*
 * Runs the shooting game from gameState: -2 waits for the tutorial or countdown, -1 is the
 * tutorial, 0 is play and 1 is the ending. Update spawns and scales objects, fires and moves
 * shots, and passes objects inside the goal to Goal. Goal sends off a star, and the score rises
 * only when that star lands and calls CheckFinish. The score ratio selects a band, which sets
 * spawn intervals and ship speed. Shots, objects and stars come from pools in which an inactive
 * object counts as free.
 */
#include "activities/bath/game03_stage02_0.h"

#include <algorithm>

#include <fmt/format.h>

#include "activities/bath/bath_common.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/analytics.h"
#include "engine/render/camera.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using namespace Bath;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

// Each limit belongs to the band above it. With 25 goals to reach, 3 give 0.12 and band 0, 4 give
// 0.16 and band 1, and 15 give 0.6 and band 3. The result stays within 0 to 4, so it can index the
// per-band arrays directly.
int Game03Stage02_0::Band(float r) {
    if (r < 0.15f) return 0;
    if (r < 0.3f) return 1;
    if (r < 0.6f) return 2;
    if (r < 0.8f) return 3;
    return 4;
}

namespace {

// Fades a floating object's figure out in 0.5 s, then hides the object.
void FadeAway(Game03Objects* obj) {
    Ref<GameObject> go(obj->gameObject());
    auto done = [go] {
        // Deactivating also returns the object to its pool, since CreateObject reuses inactive
        // ones. The reference is tested because the object may be gone after the half second.
        if (go) go->SetActive(false);
    };
    if (obj->sk) {
        engine::tween::Fade(obj->sk.get(), 0.0f, 0.5f).OnComplete(done);
    } else {
        // Without a skeleton there is nothing to fade, but the object still hides after the same
        // time.
        TidlowCommon::DelayCallback(0.5f, done);
    }
}

}  // namespace

void Game03Stage02_0::GameStart() {
    GameCommon::GameStart();
    GameData* data = GameData::Instance();
    // The clamp keeps the value usable as an index: -1 becomes 0 and 7 becomes 4.
    const int c = std::clamp(data->selectChar, 0, 4);
    engine::analytics::LogEvent(
        fmt::format("session_start_{0}_{1}_minigame", data->charNameUpper[static_cast<size_t>(c)], data->gameName[2]));
    Play("bgm_bath_02");
    shotPool.clear();
    objectsPool.clear();
    effStarPool.clear();

    if (engine::Camera* cam = engine::Camera::main()) {
        // Start points sit 1.7 units outside the visible width, so objects enter from beyond the
        // screen edge at different aspect ratios. Only x changes; the height set in the scene
        // stays. Without a main camera the scene positions are used as they are.
        const float leftX = cam->ViewportToWorldPoint({0, 0, cam->nearClipPlane}).x - 1.7f;
        const float rightX = cam->ViewportToWorldPoint({1, 0, cam->nearClipPlane}).x + 1.7f;
        for (size_t i = 0; i < objectStartPos.size(); ++i) {
            Vector3 p = objectStartPos[i]->position();
            p.x = i < 4 ? leftX : rightX;
            objectStartPos[i]->SetPosition(p);
        }
    }
    gaugeManager->SetGauge(1, 5);

    TidlowCommon::InitInput(gun.get(), true, true, true);
    // The gun only slides sideways.
    gun->allowYAxis = false;
    Ref<Game03Stage02_0> self(this);
    gun->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    gun->onDrag.AddListener(engine::Guard(self, [this](UserInput*) { OnDrag(); }));
    gun->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));

    // The ratio is still 0 here, so both clocks take band 0. They start to run once gameState is
    // 0.
    SetObjectTime();
    SetShipObjectTime();
    // Must be set before the countdown object is activated, which happens just below or, after a
    // tutorial, in Goal.
    countDown->act = engine::Guard(self, [this] { StartPlay(); });
    gameState = -2;

    // Any stored value other than 0 means the tutorial was seen, and the countdown starts at once.
    if (TidlowCommon::GetPrefsInt(kTutorialKey, 0) != 0) {
        countDown->gameObject()->SetActive(true);
        return;
    }
    Vector3 g = gun->transform()->position();
    gun->transform()->SetPosition({0.96f, g.y, g.z});
    // The gun stays locked while the sample object slides in for 1 s; the callback then shows the
    // hint, enters the tutorial state and unlocks it.
    gun->SetEnabled(false);
    tutorialObject->gameObject()->SetActive(true);
    engine::tween::MoveX(tutorialObject->transform(), 0.0f, 1.0f).OnComplete(engine::Guard(self, [this] {
        tutorial->SetActive(true);
        gameState = -1;
        gun->SetEnabled(true);
    }));
}

// The countdown's callback. From here on Update spawns objects and OnDrag limits the gun's travel.
void Game03Stage02_0::StartPlay() {
    Play(Voice(startVoice));
    gameState = 0;
    gun->SetEnabled(true);
}

void Game03Stage02_0::OnPress() {
    if (gameState == -1) {
        // The tutorial counts as seen from the first press, not from the goal, so leaving after
        // that press skips it next time.
        TidlowCommon::SetPrefsInt(kTutorialKey, 1);
        tutorial->SetActive(false);
    }
    // This also covers the waiting state. ShotClock does not run there, so a press held through
    // the countdown begins to release shots when play starts.
    if (gameState <= 0) {
        SetEmission(particleSystem.get(), true);
        fire = true;
    }
    Play("bath_game_shot_01");
    Play("bath_game_shot_02");
}

void Game03Stage02_0::OnDrag() {
    if (gameState != 0) return;
    Transform* t = gun->transform();
    Vector3 p = t->position();
    // Keeps the gun on the playfield: a drag to 7 ends at 5.5.
    p.x = std::clamp(p.x, -5.5f, 5.5f);
    t->SetPosition(p);
}

void Game03Stage02_0::OnRelease() {
    // After the end there is nothing to do, because Ending stops the emission and the shooting
    // sound itself.
    if (gameState > 0) return;
    Stop("bath_game_shot_02");
    Play("bath_game_shot_03");
    SetEmission(particleSystem.get(), false);
    fire = false;
}

void Game03Stage02_0::Update() {
    if (gaugeEff) gaugeEff->SetPosition(gaugeManager->GetGaugePosition());
    const float dt = engine::Time::deltaTime;
    if (gameState == 0) {
        time -= dt;
        // Each clock restarts with the interval of the band reached by now, so a better score
        // changes the pace from the next spawn on.
        if (time < 0) {
            CreateObject(engine::Random::Range(0, 4));
            SetObjectTime();
        }
        shipTime -= dt;
        if (shipTime < 0) {
            CreateObject(Game03Objects::kShip);
            SetShipObjectTime();
        }
        ShotClock();
        for (size_t i = 0; i < objectsPool.size(); ++i) {
            Game03Objects* obj = objectsPool[i].get();
            // Objects that are not live neither score nor get rescaled.
            if (!obj || !obj->isLive) continue;
            if (InBounds(goal.get(), obj->transform()->position())) Goal(obj, false);
            SetObjectScale(obj->transform(), obj->left, obj->id);
        }
    } else if (gameState == -1) {
        ShotClock();
    }
    // The sample object is handled outside the state test, as it moves and scores while normal
    // play has not begun.
    if (tutorialObject && tutorialObject->isLive) {
        if (InBounds(goal.get(), tutorialObject->transform()->position())) Goal(tutorialObject.get(), true);
        SetObjectScale(tutorialObject->transform(), tutorialObject->left, tutorialObject->id);
    }
    // Shots move in every state, so those in flight at the end still travel on. Above y 2.1 they
    // are switched off and become free for CreateShot.
    for (auto& s : shotPool) {
        if (!s || !s->activeSelf()) continue;
        Transform* t = s->transform();
        Vector3 p = t->position();
        p.y += shotSpeed * dt;
        t->SetPosition(p);
        if (p.y > 2.1f) s->SetActive(false);
    }
}

// The timer keeps falling while the trigger is up, so after a pause the first shot comes on the
// next call. One call releases at most one shot: at 60 frames per second, 0.03 drops to about
// 0.013 and then below zero, giving a shot every second frame.
void Game03Stage02_0::ShotClock() {
    shotTimer -= engine::Time::deltaTime;
    if (shotTimer < 0 && fire) {
        shotTimer = 0.03f;
        CreateShot();
    }
}

// Gives the immediate reaction only; the point is added when the star arrives. A tutorial goal
// sends a star too, so play then begins with one goal counted, and it also starts the countdown.
void Game03Stage02_0::Goal(Game03Objects* obj, bool tutorialGoal) {
    const Vector3 at = obj->transform()->position();
    Play("bath_game_particle_01");
    Play("bath_game_goal");
    Effect(10, at);
    CreateEffStar(at.x, at.y, at.z);
    if (tutorialGoal) countDown->gameObject()->SetActive(true);
    obj->DeadObject();
    PlayThen(goalSk.get(), "goal", "idle");
    FadeAway(obj);
}

// Reuses an inactive object of the same kind or creates one from the template. Returns null for an
// unknown kind or a template without the needed component.
Game03Objects* Game03Stage02_0::CreateObject(int kind) {
    if (kind < 0 || kind >= static_cast<int>(objects.size())) return nullptr;
    Game03Objects* obj = nullptr;
    for (auto& o : objectsPool)
        if (o && !o->gameObject()->activeSelf() && o->id == kind) {
            obj = o.get();
            break;
        }
    if (!obj) {
        GameObject* go = engine::Instantiate(objects[static_cast<size_t>(kind)], objectsParent.get());
        obj = go ? go->GetComponent<Game03Objects>() : nullptr;
        if (!obj) {
            engine::Debug::LogError(fmt::format("Game03Stage02_0: template {0} has no floating object", kind));
            return nullptr;
        }
        obj->id = kind;
        objectsPool.emplace_back(obj);
        // Done once per new ship. A reused ship already has its collider registered with the
        // particle trigger, and it appears without the sound.
        if (kind == Game03Objects::kShip) {
            Play("bath_game_ship_appear");
            Transform* t = obj->transform();
            if (t->childCount() > 0 && particleSystem)
                if (auto* c = t->GetChild(0)->gameObject()->GetComponent<engine::Collider2D>())
                    particleSystem->trigger.AddCollider(c);
        }
    }
    // Side 0 uses start points 0 to 3 on the left, side 1 uses 4 to 7 on the right; side 1 with
    // slot 2 gives index 6.
    const int side = engine::Random::Range(0, 2);
    const int slot = engine::Random::Range(0, 4);
    Transform* t = obj->transform();
    t->SetParent(objectsParent.get());
    t->SetPosition(objectStartPos[static_cast<size_t>(slot + 4 * side)]->position());
    obj->gameObject()->SetActive(true);
    // Toys keep their own speed. A ship takes the speed of the current band, fixed at launch, so
    // ships already under way do not change pace.
    obj->Init(kind, kind == Game03Objects::kShip ? speedAccShip : obj->speed, side == 0 ? 1.0f : -1.0f,
              engine::Random::Range(-0.15f, 0.0f));
    obj->left = side == 0;
    t->SetLocalScale({side == 0 ? -1.0f : 1.0f, 1, 1});
    return obj;
}

GameObject* Game03Stage02_0::CreateShot() {
    GameObject* shot = nullptr;
    for (auto& s : shotPool)
        if (s && !s->activeSelf()) {
            shot = s.get();
            break;
        }
    if (!shot) {
        shot = engine::Instantiate(shotObject, shotParent.get());
        if (!shot) return nullptr;
        shotPool.emplace_back(shot);
    }
    // A reused shot is still where it went off the top, so it is moved to the muzzle before it
    // becomes visible.
    shot->transform()->SetParent(shotParent.get());
    shot->transform()->SetPosition(shotPos->position());
    shot->SetActive(true);
    return shot;
}

// Follows child indices 1, 0, 0, 2 down from the gauge to find the point the star flies to. If a
// level has too few children, the gauge's own icon position is used instead.
Vector3 Game03Stage02_0::StarTarget() const {
    Transform* t = gaugeManager->transform();
    for (int index : {1, 0, 0, 2}) {
        if (index >= t->childCount()) return gaugeManager->GetGaugeIconPosition();
        t = t->GetChild(index);
    }
    return t->position();
}

// Flies a pooled star to the gauge in 0.5 s. On landing it lights the gauge effect for 0.3 s,
// retires the star and counts the goal.
GameObject* Game03Stage02_0::CreateEffStar(float x, float y, float z) {
    GameObject* star = nullptr;
    for (auto& s : effStarPool)
        if (s && !s->activeSelf()) {
            star = s.get();
            break;
        }
    if (!star) {
        star = engine::Instantiate(effStar, starParent.get());
        if (!star) return nullptr;
        effStarPool.emplace_back(star);
    }
    star->transform()->SetParent(starParent.get());
    star->transform()->SetPosition({x, y, z});
    star->SetActive(true);
    const Vector3 to = StarTarget();
    Ref<Game03Stage02_0> self(this);
    Ref<GameObject> starRef(star);
    TidlowCommon::DoMoveVertical(star->transform(), to.x, to.y, 0.5f, engine::Guard(self, [this, starRef] {
                                     SetGaugeEff(true);
                                     Ref<Game03Stage02_0> s(this);
                                     TidlowCommon::DelayCallback(0.3f,
                                                                 engine::Guard(s, [this] { SetGaugeEff(false); }));
                                     gaugeManager->GaugeIconAni();
                                     std::vector<engine::ParticleSystem*> systems;
                                     if (starRef) systems = starRef->GetComponentsInChildren<engine::ParticleSystem>();
                                     // Emission stops first and the star is hidden 0.5 s later, so
                                     // particles already in the air can fade instead of vanishing.
                                     for (auto* ps : systems) SetEmission(ps, false);
                                     TidlowCommon::DelayCallback(0.5f, [starRef] {
                                         if (!starRef) return;
                                         starRef->SetActive(false);
                                         // The star is inactive by now, so inactive children must
                                         // be included in the search. Emission goes back on here,
                                         // or the star would fly without particles when reused.
                                         for (auto* ps : starRef->GetComponentsInChildren<engine::ParticleSystem>(true))
                                             SetEmission(ps, true);
                                     });
                                     CheckFinish();
                                 }));
    return star;
}

// Runs once per landed star. For example, the sixth goal gives 6/25 = 0.24, band 1, and the next
// ship launched takes that band's speed.
void Game03Stage02_0::CheckFinish() {
    goalCount += 1;
    // In float, so that 15/25 and 20/25 reach the upper bands.
    ratio = static_cast<float>(goalCount) / static_cast<float>(goalCountMax);
    speedAccShip = speedAccShipArr[static_cast<size_t>(Band(ratio))];
    gaugeManager->SetGauge(ratio);
    // Stars still in flight can land after the last needed one; the flag, cleared in Ending, keeps
    // them from starting the ending again.
    if (goalCount >= 25 && finish) Ending();
}

void Game03Stage02_0::SetObjectTime() { time = timerObject[static_cast<size_t>(Band(ratio))]; }

void Game03Stage02_0::SetShipObjectTime() { shipTime = timerShipObject[static_cast<size_t>(Band(ratio))]; }

// Objects higher up look farther away and are drawn smaller: y -1 gives 0.966, y 1 gives 0.6756. A
// negative x scale mirrors those that started on the left, and ships shrink by a further 0.8.
void Game03Stage02_0::SetObjectScale(Transform* t, bool left, int kind) {
    const float s = t->position().y * -0.1452f + 0.8208f;
    Vector3 scale{left ? -s : s, s, s};
    if (kind == Game03Objects::kShip) scale = scale * 0.8f;
    t->SetLocalScale(scale);
}

void Game03Stage02_0::SetGaugeEff(bool on) {
    for (auto& ps : gaugeEffSystem) SetEmission(ps.get(), on);
}

void Game03Stage02_0::SetEmission(engine::ParticleSystem* ps, bool on) {
    if (ps) TidlowCommon::SetParticleEmission(ps, on);
}

void Game03Stage02_0::Ending() {
    finish = false;
    SetEmission(particleSystem.get(), false);
    // State 1 stops spawning and firing and makes OnRelease return early, which is why a shot
    // sound still playing has to be ended here.
    gameState = 1;
    gun->SetEnabled(false);
    if (fire) {
        Stop("bath_game_shot_02");
        Play("bath_game_shot_03");
    }
    for (auto& o : objectsPool)
        if (o && o->gameObject()->activeSelf()) FadeAway(o.get());
    // Every step is timed from here, so the end comes 8 s after the last goal.
    Ref<Game03Stage02_0> self(this);
    TidlowCommon::DelayCallback(1.0f, engine::Guard(self, [this] {
                                    engine::tween::MoveX(gun->transform(), 0.0f, 0.5f);
                                    gaugeManager->OutGauge();
                                }));
    TidlowCommon::DelayCallback(2.0f, engine::Guard(self, [this] {
                                    Ref<Game03Stage02_0> me(this);
                                    Play(Voice("bath_game_{0}_yeh"),
                                         engine::Guard(me, [] { Play(Voice("bath_game_{0}_joy")); }));
                                    for (auto& shot : shotPool)
                                        if (shot) shot->SetActive(false);
                                }));
    TidlowCommon::DelayCallback(2.5f, engine::Guard(self, [this] {
                                    Play("bath_game_stream");
                                    for (int i = 0; i < ending->childCount(); ++i) {
                                        Transform* e = ending->GetChild(i);
                                        // The slide takes 2 s from 2.5 s on, so the figures arrive
                                        // just as the 4.5 s step starts their ending animation.
                                        if (e->childCount() > 0)
                                            engine::tween::LocalMove(e->GetChild(0), {0, 0, 0}, 2.0f);
                                    }
                                }));
    TidlowCommon::DelayCallback(
        4.5f, engine::Guard(self, [this] {
            Play("bath_game_particle_02");
            Effect(12, {0, 0, 0});
            for (int i = 0; i < ending->childCount(); ++i) {
                Transform* e = ending->GetChild(i);
                // The skeleton sits two levels down, so both levels are checked before they are
                // accessed.
                if (e->childCount() == 0 || e->GetChild(0)->childCount() == 0) continue;
                if (auto* sk =
                        e->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>())
                    TidlowCommon::SetAnimation(sk, "ending", true);
            }
        }));
    TidlowCommon::DelayCallback(8.0f, engine::Guard(self, [this] { Finish(nullptr); }));
}

}  // namespace Zaridar
