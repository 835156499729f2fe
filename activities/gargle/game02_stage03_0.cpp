/*
 * Runs a scrolling shooting game in which the player aims a laser at germs and cavities until the
 * gauge is full. Update drives nearly everything: it scrolls the teeth, reads the pointer, counts
 * the spawn timers, moves the enemies and tests them against the beam. Hits do not raise the gauge
 * directly; they launch a star, and its arrival adds the value and calls CheckFinish, which sets
 * the speed or ends the game. gameState is 0 while waiting for the countdown, 1 in play and 2 when
 * over; -5 and -4 are the tutorial before and during its freeze. Enemies and stars are pooled,
 * with an inactive object counting as free.
 */
#include "activities/gargle/game02_stage03_0.h"

#include <algorithm>
#include <cmath>

#include "activities/gargle/gargle_tools.h"
#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"

namespace Zaridar {

using engine::Vector3;
using Top::Common::TidlowCommon;
namespace tw = engine::tween;

namespace {
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
}  // namespace

engine::skeleton::SkeletonAnimation* Game02Stage03_0::Char() const { return charManager ? charManager->Sk() : nullptr; }

bool Game02Stage03_0::InPain() const { return Gargle::CurrentAnimation(Char()).find("pain") != std::string::npos; }

bool Game02Stage03_0::LaserShown() const { return Shown(laserObject.get()); }

// Finds the first threshold still above the gauge value, so reaching a threshold exactly already
// counts as the next phase. Past all of them the phase is 4, and the tables indexed by it need an
// entry for that.
int Game02Stage03_0::Phase() const {
    for (size_t i = 0; i < phaseValue.size(); ++i)
        if (phaseValue[i] > gaugeValue) return static_cast<int>(i);
    return 4;
}

// Walks a fixed path of child indices (1, 0, 0, 2) below the gauge, so reordering the gauge's
// children changes where stars fly. A missing step gives null, and CreateEffStar then uses a fixed
// point.
engine::Transform* Game02Stage03_0::GaugeTip() const {
    engine::Transform* t = gaugeManager ? gaugeManager->transform() : nullptr;
    for (int i : {1, 0, 0, 2}) {
        if (!t || i >= t->childCount()) return nullptr;
        t = t->GetChild(i);
    }
    return t;
}

void Game02Stage03_0::GameStart() {
    GameCommon::GameStart();
    Gargle::LogSession("minigame");
    Gargle::Play("bgm_wash_02");
    gameState = 0;
    germPool.clear();
    cavityPool.clear();
    effStarPool.clear();
    gaugeValue = 0;
    speed = 3;
    powerTimer = 0;
    // Must precede the GetAniName calls below, which look up names for the set chosen here.
    GameData::Instance()->SetAniName("game02_germ");
    auto* sk = Char();
    targetBone = sk ? TidlowCommon::FindBone(sk, "gun") : nullptr;
    for (auto& row : tooth) {
        if (!row) continue;
        for (int k = 0; k < row->childCount(); ++k) {
            engine::Transform* t = row->GetChild(k);
            const Vector3 p = t->position();
            // Lays the teeth edge to edge from kToothLeft: tooth 0 sits on it and tooth 3 sits
            // three widths to the right. The wrapping in Update relies on this even spacing.
            t->SetPosition({tempWidth * static_cast<float>(k) + kToothLeft, p.y, p.z});
        }
    }
    createTimer = {2, 2};
    if (gaugeManager) gaugeManager->SetGauge(1, 4);
    HideLaser();
    if (sk) {
        Gargle::Animate(sk, GameData::Instance()->GetAniName("run"), true);
        if (charPos) tw::MoveX(sk->transform(), charPos->position().x, 1).SetEase(tw::Ease::Linear);
    }
    engine::Ref<Game02Stage03_0> self(this);
    if (countDown)
        countDown->act = engine::Guard(self, [this] {
            gameState = 1;
            Gargle::Play("wash_game_{0}_start");
        });
    // A stored non-zero value means the tutorial has been completed, so the countdown comes up
    // straight away.
    if (TidlowCommon::GetPrefsInt(kTutorialKey, 0) != 0) {
        if (countDown) countDown->gameObject()->SetActive(true);
    } else {
        gameState = -5;
        // A negative timer makes the next tooth that wraps bring a cavity. SetTimer02 then sets it
        // to 5, and it does not count down outside state 1, so the tutorial gets a single cavity.
        createTimer[1] = -1;
    }
    // Update may be called before GameStart has prepared the rows and timers; this flag holds it
    // back until then.
    started_ = true;
}

Vector3 Game02Stage03_0::PointerWorld() const {
    if (!camera) return {0, 0, 0};
    const engine::Vector2 s = engine::Input::pointerPosition();
    Vector3 w = camera->ScreenToWorldPoint({s.x, s.y, 10});
    return {w.x, w.y, 0};
}

// The beam, its target marker and the muzzle effect go together. LaserShown looks at the beam
// object, so hiding it also stops hits from counting.
void Game02Stage03_0::HideLaser() {
    if (laserObject) laserObject->gameObject()->SetActive(false);
    if (targetSk) targetSk->gameObject()->SetActive(false);
    if (laserEffect) laserEffect->SetActive(false);
}

void Game02Stage03_0::SetLaser(float x, float y, float z) {
    const Vector3 point{x, y, z};
    if (targetSk) {
        targetSk->gameObject()->SetActive(true);
        targetSk->transform()->SetPosition(point);
    }
    // Clamped so that an unexpected selectChar still picks one of the five bone entries.
    const int c = GameData::Instance()->selectChar;
    const size_t ci = static_cast<size_t>(std::clamp(c, 0, 4));
    if (laserEffect && ci < effectBone.size() && effectBone[ci]) {
        laserEffect->SetActive(true);
        laserEffect->transform()->SetPosition(effectBone[ci]->position());
    }
    if (!laserObject || ci >= laserBone.size() || !laserBone[ci]) return;
    const Vector3 from = laserBone[ci]->position();
    const float dx = point.x - from.x, dy = point.y - from.y;
    // The beam is a sprite centred between muzzle and target and stretched to their distance plus
    // 0.1. From (0, 0) to (3, 4) it is 5.1 long with its centre at (1.5, 2).
    const float length = std::sqrt(dx * dx + dy * dy) + 0.1f;
    engine::Transform* beam = laserObject->transform();
    laserObject->gameObject()->SetActive(true);
    laserObject->drawMode = engine::SpriteDrawMode::Sliced;
    laserObject->SetSize({length, 0.2f});
    beam->SetPosition({(from.x + point.x) / 2, (from.y + point.y) / 2, 0});
    beam->SetEulerAngles({0, 0, TidlowCommon::GetAngle(from, point) + 90});
}

void Game02Stage03_0::Update() {
    if (!started_) return;
    const float dt = engine::Time::deltaTime;
    if (gaugeEff && gaugeManager) gaugeEff->SetPosition(gaugeManager->GetGaugePosition());
    // Teeth, germs and cavities all use this one step, so they scroll together as one scene when
    // speed changes.
    moveSpeed = dt * speed;

    // State -4 freezes the scene while the tutorial waits for the player's shot.
    if (gameState != -4) {
        for (auto& row : tooth) {
            if (!row) continue;
            const float wrap = tempWidth * static_cast<float>(row->childCount());
            for (int k = 0; k < row->childCount(); ++k) {
                engine::Transform* t = row->GetChild(k);
                Vector3 p = t->position();
                p.x -= moveSpeed;
                if (p.x < kToothLeft) {
                    // Adding the row's full width instead of setting a fixed x keeps the
                    // overshoot, and with it the even gaps. In a row of 10 teeth 2 units wide, one
                    // that is 0.1 past the edge moves 20 to the right and stays 0.1 short.
                    p.x += wrap;
                    t->SetPosition(p);
                    // Cavities are created where a tooth re-enters, so they line up with it. The
                    // timer is set again at once, which keeps the other row from adding a second
                    // one in the same frame.
                    if (createTimer[1] < 0) {
                        CreateEnemy02(p.x, p.y, p.z);
                        SetTimer02();
                    }
                } else {
                    t->SetPosition(p);
                }
            }
        }
    }

    if (powerTimer > 0) {
        powerTimer -= dt;
        if (powerTimer <= 0) {
            // The blink loops without end, so it has to be stopped here when the protected time
            // runs out.
            powerTween.Rewind();
            powerTween.Kill();
            // The blink may stop on any frame: the character is drawn opaque again.
            if (auto* sk = Char(); sk && sk->skeleton()) sk->skeleton()->color = engine::Color::white();
        }
    }

    // The tutorial freeze counts as active because the player has to be able to shoot the waiting
    // cavity.
    const bool active = gameState == 1 || gameState == -4;
    if (active) {
        const Vector3 pointer = PointerWorld();
        if (engine::Input::GetPointerDown()) {
            if (Shown(tutorialHandGuide)) tutorialHandGuide->SetActive(false);
            aim_ = pointer;
            if (!InPain()) {
                SetLaser(pointer.x, pointer.y, 0);
                Gargle::Animate(Char(), GameData::Instance()->GetAniName("attack"), true);
            }
        } else if (engine::Input::GetPointer()) {
            if (targetBone) {
                // Keeps the target at or to the right of kAimMinX while dragging. aim_ is followed
                // during pain too, so the laser resumes at the current pointer position.
                aim_ = {std::max(pointer.x, kAimMinX), pointer.y, 0};
                if (!InPain()) {
                    Gargle::Play("wash_game_laser_beam");
                    SetLaser(aim_.x, aim_.y, 0);
                    if (auto* sk = Char()) {
                        const Vector3 local = sk->transform()->InverseTransformPoint(aim_);
                        // The bone takes character-local coordinates with x mirrored: a local
                        // point (2, 1) becomes (-2, 1).
                        targetBone->SetLocalPosition(engine::Vector2{-local.x, local.y});
                    }
                }
            }
        } else if (engine::Input::GetPointerUp()) {
            Gargle::Stop("wash_game_laser_beam");
            HideLaser();
            if (!InPain()) Gargle::Animate(Char(), GameData::Instance()->GetAniName("run"), true);
        }

        // Timers stand still outside state 1, so the countdown and the tutorial bring no germs.
        if (gameState == 1) {
            createTimer[0] -= dt;
            createTimer[1] -= dt;
            if (createTimer[0] < 0) SetTimer01();
        }

        const bool held = engine::Input::GetPointer();
        for (size_t i = 0; i < germPool.size(); ++i) {
            Game02Stage03_Germ* g = germPool[i].get();
            if (!g || g->state > 0) continue;
            g->Move(moveSpeed);
            // A germ falls to a single touch of the visible beam's target, while a cavity below is
            // handed the frame time for as long as it is hit.
            if (held && LaserShown() && Gargle::BoundsContain(g->collider2d.get(), aim_)) {
                g->SetDead();
                Gargle::Play("wash_game_bacteria_particle");
                const Vector3 p = g->transform()->position();
                CreateEffStar(p.x, p.y, p.z, kGermStar);
            }
            // state is read again because SetDead may have changed it above; a germ shot in this
            // frame should not also attack.
            if (g->state == 0 && g->transform()->position().x < kAttackX) {
                g->Attack();
                CharAttacked();
            }
        }
    }

    const Vector3 aim = active ? aim_ : Vector3{0, 0, 0};
    for (size_t i = 0; i < cavityPool.size(); ++i) {
        Game02Stage03_Cavity* c = cavityPool[i].get();
        if (!c || !c->gameObject()->activeSelf()) continue;
        if (gameState != -4) c->Move(moveSpeed);
        // Once the tutorial cavity is far enough in, the scene freezes and the hand guide is
        // placed on it. From the next frame, state -4 lets the pointer fire.
        if (gameState == -5 && c->transform()->position().x < kTutorialX) {
            gameState = -4;
            if (tutorialHandGuidePos) tutorialHandGuidePos->SetPosition(c->transform()->position());
            if (tutorialObject) tutorialObject->SetActive(true);
            if (tutorialHandGuide) tutorialHandGuide->SetActive(true);
        }
        if (LaserShown() && Gargle::BoundsContain(c->collider2d.get(), aim))
            c->Attacked(dt);
        else
            c->NotAttacked(gameState);
    }
}

// The interval uses the full phase from 0 to 4, but the choice of germ is capped at 3.
void Game02Stage03_0::SetTimer01() {
    const int phase = Phase();
    createTimer[0] = kGermInterval[static_cast<size_t>(phase)];
    CreateEnemy01(std::min(phase, 3));
}

// This is a minimum wait, since the cavity also needs a tooth to wrap. It halves from 5 s to 2.5 s
// once the gauge reaches 0.6.
void Game02Stage03_0::SetTimer02() { createTimer[1] = gaugeValue < 0.6f ? 5.0f : 2.5f; }

void Game02Stage03_0::CreateEnemy01(int phase) {
    Game02Stage03_Germ* germ = nullptr;
    for (auto& g : germPool)
        if (g && !g->gameObject()->activeSelf()) {
            germ = g.get();
            break;
        }
    if (!germ) {
        engine::GameObject* go = germObject ? engine::Instantiate(germObject, enemyParent.get()) : nullptr;
        germ = go ? go->GetComponent<Game02Stage03_Germ>() : nullptr;
        if (!germ) {
            engine::Debug::LogError("Game02Stage03_0: no germ template");
            return;
        }
        germPool.emplace_back(germ);
    }
    // The upper limit grows with the phase, from Range(0, 2) at phase 0 to Range(0, 5) at phase 3,
    // so later phases bring in further types. Type 3 starts at kAirY, the others at kFloorY.
    const int t = engine::Random::Range(0, phase + 2);
    // Scatters the entry point between 9 and 11 so that germs do not arrive at perfectly even
    // distances.
    const float x = 10 + engine::Random::Range(-1.0f, 1.0f);
    germ->transform()->SetParent(enemyParent.get());
    germ->transform()->SetPosition({x, t == 3 ? Game02Stage03_Germ::kAirY : Game02Stage03_Germ::kFloorY, 0});
    germ->InitEnemy(t);
}

void Game02Stage03_0::CreateEnemy02(float x, float, float) {
    Game02Stage03_Cavity* cavity = nullptr;
    for (auto& c : cavityPool)
        if (c && !c->gameObject()->activeSelf()) {
            cavity = c.get();
            break;
        }
    if (!cavity) {
        engine::GameObject* go = cavityObject ? engine::Instantiate(cavityObject, enemyParent.get()) : nullptr;
        cavity = go ? go->GetComponent<Game02Stage03_Cavity>() : nullptr;
        if (!cavity) {
            engine::Debug::LogError("Game02Stage03_0: no cavity template");
            return;
        }
        engine::Ref<Game02Stage03_0> self(this);
        // Set once when the object is made; a cavity reused from the pool keeps the callback.
        cavity->act = engine::Guard(self, [this](engine::Transform* t) { DeadCavity(t); });
        cavityPool.emplace_back(cavity);
    }
    const int v = engine::Random::Range(0, 2);
    // Picks the height: 1 is the lower place at -2.31, anything else the upper at 2.81. The
    // tutorial fixes it to the upper one.
    const int r = gameState == -5 ? 0 : engine::Random::Range(0, 2);
    cavity->transform()->SetParent(enemyParent.get());
    cavity->transform()->SetPosition({x, r == 1 ? -2.31f : 2.81f, 0});
    cavity->InitEnemy(v, r);
}

void Game02Stage03_0::SetEmission(engine::ParticleSystem* system, bool on) {
    if (system) TidlowCommon::SetParticleEmission(system, on);
}

void Game02Stage03_0::SetGaugeEff(bool on) {
    for (auto& s : gaugeEffSystem) SetEmission(s.get(), on);
}

// The value is added when the star lands after 0.5 s, so the gauge moves as the star reaches it.
// Until then neither the speed nor the end of the game is affected by the hit.
void Game02Stage03_0::CreateEffStar(float x, float y, float z, float value) {
    engine::GameObject* star = nullptr;
    for (auto& s : effStarPool)
        if (s && !s->activeSelf()) {
            star = s.get();
            break;
        }
    if (!star) {
        star = effStar ? engine::Instantiate(effStar, starParent.get()) : nullptr;
        if (!star) {
            engine::Debug::LogError("Game02Stage03_0: no star template");
            return;
        }
        effStarPool.emplace_back(star);
    }
    star->transform()->SetParent(starParent.get());
    star->transform()->SetPosition({x, y, z});
    star->SetActive(true);
    engine::Transform* tip = GaugeTip();
    const Vector3 to = tip ? tip->position() : Vector3{0, 3, 0};
    engine::Ref<Game02Stage03_0> self(this);
    engine::Ref<engine::GameObject> starRef(star);
    TidlowCommon::DoMoveVertical(
        star->transform(), to.x, to.y, 0.5f, engine::Guard(self, [this, starRef, value] {
            gaugeValue += value;
            if (gaugeManager) {
                gaugeManager->SetGauge(gaugeValue);
                gaugeManager->GaugeIconAni();
            }
            SetGaugeEff(true);
            TidlowCommon::DelayCallback(
                0.3f, engine::Guard(engine::Ref<Game02Stage03_0>(this), [this] { SetGaugeEff(false); }));
            if (starRef) {
                auto systems = starRef->GetComponentsInChildren<engine::ParticleSystem>(true);
                // Emission stops first and the object is hidden 0.5 s later, giving particles
                // already in the air time to fade. Emission is then switched on again, because the
                // next use of this pooled star just activates it.
                for (auto* s : systems) SetEmission(s, false);
                TidlowCommon::DelayCallback(0.5f, [starRef] {
                    if (!starRef) return;
                    starRef->SetActive(false);
                    for (auto* s : starRef->GetComponentsInChildren<engine::ParticleSystem>(true))
                        TidlowCommon::SetParticleEmission(s, true);
                });
            }
            CheckFinish();
        }));
}

// Destroying the tutorial cavity records the tutorial as done and brings up the countdown. The
// state stays -4, with the scene frozen, until the countdown's callback sets it to 1.
void Game02Stage03_0::DeadCavity(engine::Transform* cavity) {
    if (gameState == -4) {
        if (tutorialObject) tutorialObject->SetActive(false);
        TidlowCommon::SetPrefsInt(kTutorialKey, 1);
        if (countDown) countDown->gameObject()->SetActive(true);
    }
    const Vector3 p = cavity ? cavity->position() : Vector3{0, 0, 0};
    CreateEffStar(p.x, p.y, p.z, kCavityStar);
}

void Game02Stage03_0::CharAttacked() {
    // The 3 s after a hit are protected: further germs reaching the character cause no new pain,
    // sound or blink.
    if (powerTimer > 0) return;
    Gargle::Play("wash_game_{0}_hurt");
    auto* sk = Char();
    const GameData* d = GameData::Instance();
    if (sk && sk->state()) {
        sk->state()->ClearTracks();
        // The pain animation's name also carries what comes next, chosen by whether the pointer is
        // still held.
        const std::string next = d->GetAniName(engine::Input::GetPointer() ? "attack" : "run");
        TidlowCommon::SetSkeletonAnimation(sk, d->GetAniName("pain") + "-" + next, true);
    }
    HideLaser();
    powerTimer = 3;
    powerTween.Kill();
    if (!sk) return;
    engine::Ref<engine::skeleton::SkeletonAnimation> ref(sk);
    auto a = std::make_shared<float>(0);
    // Alpha runs from 0 to 1 every 0.3 s and starts over, about ten blinks in the 3 s until Update
    // kills the tween and restores the colour.
    powerTween = tw::Tweening::To<float>([a] { return *a; },
                                         [a, ref](float v) {
                                             *a = v;
                                             if (ref && ref->skeleton())
                                                 ref->skeleton()->color = engine::Color{1, 1, 1, v};
                                         },
                                         1.0f, 0.3f)
                     .SetEase(curve)
                     .SetLoops(-1, tw::LoopType::Restart);
}

void Game02Stage03_0::CheckFinish() {
    // Stars still in flight can land after the end. Without this return they would overwrite the
    // speed that EndGame is easing to 0, or end the game again.
    if (gameState == 2) return;
    speed = kSpeed[static_cast<size_t>(Phase())];
    if (gaugeValue >= 1) EndGame();
}

void Game02Stage03_0::EndGame() {
    gameState = 2;
    HideLaser();
    Gargle::Play("wash_game_particle");
    Gargle::Effect(12, {0, 0, 0});
    if (gaugeManager) gaugeManager->OutGauge();
    auto* sk = Char();
    const GameData* d = GameData::Instance();
    if (sk) Gargle::Animate(sk, d->GetAniName("run"), true);
    engine::Ref<Game02Stage03_0> self(this);
    // The teeth still scroll in state 2, so easing speed to 0 over 0.5 s brings them to a gentle
    // stop while the enemies fade for the same time.
    tw::Tweening::To<float>([self] { return self ? self->speed : 0.0f; },
                            [self](float v) {
                                if (self) self->speed = v;
                            },
                            0.0f, 0.5f)
        .SetTarget(transform());
    for (auto& g : germPool)
        if (g && g->gameObject()->activeSelf()) g->OpacityAni(0.5f);
    for (auto& c : cavityPool)
        if (c && c->gameObject()->activeSelf()) c->OpacityAni(0.5f);
    // The pointer-up branch of Update no longer runs in state 2, so a beam sound from a held
    // pointer has to be stopped here.
    Gargle::Stop("wash_game_laser_beam");
    Gargle::Play("wash_game_{0}_end");
    // Without a skeleton there is no run to the middle to wait for, so the stage finishes at once.
    if (!sk) return Finish(nullptr);
    tw::MoveX(sk->transform(), 0, 0.5f).SetEase(tw::Ease::Linear).OnComplete(engine::Guard(self, [this] {
        Gargle::Stop("wash_game_laser_beam");
        Gargle::Animate(Char(), GameData::Instance()->GetAniName("finish"), true);
        TidlowCommon::DelayCallback(3, engine::Guard(engine::Ref<Game02Stage03_0>(this), [this] { Finish(nullptr); }));
    }));
}

}  // namespace Zaridar
