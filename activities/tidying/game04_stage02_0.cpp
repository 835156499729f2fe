/*
 * Runs a catching game in which trash falls in timed lines and the player drags a character with a
 * trampoline below it. gameState leads from an optional tutorial through the countdown to play and
 * the ending. TrashMove hands a caught piece to Catch, which throws it along an arc; where it
 * lands a star sets off for the gauge, and CheckFinish counts the catch when the star arrives. The
 * count sets ratio, which picks the phase for speed, spacing and bombs. EndGame needs both its
 * voice line and the car's exit before EndEvent closes the game.
 */
#include "activities/tidying/game04_stage02_0.h"

#include <fmt/format.h>

#include "activities/tidying/game04_stage02_trash.h"
#include "engine/assets/prefab.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/analytics.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/stage/character_manager.h"
#include "game/widgets/count_down.h"
#include "game/widgets/effect_manager.h"
#include "game/widgets/gauge_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::tween::Tweening;
using Top::Common::TidlowCommon;

namespace {
// Names for the character's skeleton; the trampoline has its own, without the prefix, so the two
// must not be swapped.
constexpr const char* kMove = "game04_trampoline/move";
constexpr const char* kIdle = "game04_trampoline/idle";
constexpr float kTutorialX = 2.18f;
constexpr float kTutorialHangY = 1.38f;
constexpr float kLostY = -5;

// Pieces of trash in a line, per phase, both ends included.
struct PieceRange {
    int min, max;
};
constexpr std::array<PieceRange, 3> kPieces{{{1, 3}, {2, 3}, {2, 4}}};
// Lines since the last bomb before the next one, per phase (no bombs in phase 0).
constexpr std::array<int, 3> kBombEvery{0, 4, 3};

// Puts the character's name in place of {0}. The pattern arrives as an ordinary argument, so fmt
// needs the runtime wrapper to accept it.
std::string Voice(const char* pattern) {
    return fmt::format(fmt::runtime(pattern), GameData::Instance()->GetCharName());
}
void Effect(int index, Vector3 at) {
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(index, at);
}
void Loop(engine::skeleton::SkeletonAnimation* sk, const std::string& name) {
    if (sk) TidlowCommon::SetSkeletonAnimation(sk, name, true);
}
void SetX(Transform* t, float x) {
    Vector3 p = t->position();
    t->SetPosition({x, p.y, p.z});
}
// Takes screen fractions, with (0, 0) at the bottom left and (1, 1) at the top right. Gives the
// origin if there is no main camera.
Vector3 Viewport(float x, float y) {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->ViewportToWorldPoint({x, y, cam->nearClipPlane}) : Vector3{};
}
}  // namespace

// A value equal to a limit belongs to the higher phase. Two catches of six would give 0.3333, just
// past the first limit, and so phase 1.
int Game04Stage02_0::PhaseOf(float r) {
    if (r < 0.33f) return 0;
    if (r < 0.8333333f) return 1;
    return 2;
}

engine::skeleton::SkeletonAnimation* Game04Stage02_0::Sk() const { return charManager ? charManager->Sk() : nullptr; }

// Reads the running animation's name and not a flag, so the failing state lasts until some other
// animation is set on the trampoline.
bool Game04Stage02_0::TrampolineFailing() const {
    return trampoline && trampoline->AnimationName().find("fail") != std::string::npos;
}

void Game04Stage02_0::GameStart() {
    GameCommon::GameStart();
    GameData* data = GameData::Instance();
    const int c = data->selectChar;
    engine::analytics::LogEvent(
        fmt::format("session_start_{0}_{1}_minigame", data->charNameUpper[static_cast<size_t>(c)], data->gameName[3]));
    endCheck = {false, false};
    // The columns' height is taken from the camera at start, so trash enters from above the view
    // whatever the screen's shape; x and z stay as placed.
    const float top = Viewport(1, 1).y;
    for (int i = 0; startPos && i < startPos->childCount(); ++i) {
        Vector3 p = startPos->GetChild(i)->position();
        startPos->GetChild(i)->SetPosition({p.x, top, p.z});
    }
    for (int i = 0; i < 6; ++i) posArr[static_cast<size_t>(i)] = i;
    ratio = 0;
    TidlowCommon::PlaySound("bgm_tidying_02");

    effStarPool.clear();
    if (charManager) charManager->SetCharacter(c);
    if (trampoline) TidlowCommon::ChangeSkeletonSkin(trampoline.get(), data->charName[static_cast<size_t>(c)]);
    engine::Ref<Game04Stage02_0> self(this);
    // The listener's handle is kept so that EndEvent can take it off again before the game closes.
    if (auto* sk = Sk(); sk && sk->state())
        _eventListener = sk->state()->Event.AddListener(engine::Guard(
            self, [this](engine::skeleton::TrackEntry* e, const engine::skeleton::Event& ev) { HandleEvent(e, ev); }));
    trashPool.clear();
    if (gaugeManager) gaugeManager->SetGauge(1, 5);

    // The first line comes after 1.8 to 2.2 seconds of play; SetTimerTrash sets the later waits.
    timerTrash = 1.8f + engine::Random::Range(0.0f, 0.4f);
    // Input stays off until the countdown ends or the tutorial piece has come down.
    if (input) input->SetEnabled(false);
    // Set before the countdown object is switched on below, so its callback is in place by the
    // time it runs.
    if (countDown)
        countDown->act = engine::Guard(self, [this] {
            TidlowCommon::PlaySound(Voice("tidyig_2_{0}_start"));
            if (input) input->SetEnabled(true);
            gameState = Playing;
        });

    // A stored value other than 0 means the tutorial was already passed, and play goes straight to
    // the countdown.
    if (TidlowCommon::GetPrefsInt(kTutorialKey, 0) != 0) {
        if (countDown) countDown->gameObject()->SetActive(true);
        return;
    }
    gameState = TutorialDescend;
    if (!tutorialObject || !charObject) return;
    tutorialObject->gameObject()->SetActive(true);
    SetX(charObject.get(), kTutorialX);
    // One turn each half second without end. FastBeyond360 is needed because 360 degrees would
    // otherwise count as no rotation. The spin stops when Catch or a miss kills the transform's
    // tweens.
    engine::tween::LocalRotate(tutorialObject.get(), {0, 0, 360}, 0.5f, engine::tween::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Incremental);
    // The drag step opens when the piece reaches its hanging height, so the player can't move
    // before there is something to catch.
    engine::tween::MoveY(tutorialObject.get(), kTutorialHangY, 1.5f)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete(engine::Guard(self, [this] {
            if (input) input->SetEnabled(true);
            gameState = TutorialDrag;
            if (tutorial) tutorial->SetActive(true);
        }));
}

void Game04Stage02_0::Update() {
    if (gaugeEff && gaugeManager) gaugeEff->SetPosition(gaugeManager->GetGaugePosition());
    const float dt = engine::Time::deltaTime;
    if (gameState == Playing) {
        timerTrash -= dt;
        // The new wait and speed are set before the line is made, and both steps read the phase
        // from the same ratio.
        if (timerTrash < 0) {
            SetTimerTrash();
            CreateTrashLine();
        }
        // Runs down the time in which nothing can be caught. It must end through RecoveryHit,
        // which sets it to exactly 0, the value TrashMove compares with.
        if (hitTime > 0) {
            hitTime -= dt;
            if (hitTime <= 0) RecoveryHit();
        }
    }
    // The tutorial piece falls during TutorialCatch, while the timers above stand still. After the
    // end nothing falls any more.
    if (gameState == Playing || gameState == TutorialCatch) TrashMove();
}

// Sets the progress without testing for the end. Keep the value below countMax, as CheckFinish
// adds one and then looks for an exact match.
void Game04Stage02_0::SetCatches(int catches) {
    count = catches;
    ratio = static_cast<float>(count) / static_cast<float>(countMax);
}

void Game04Stage02_0::SetTimerTrash() {
    const size_t phase = static_cast<size_t>(PhaseOf(ratio));
    timerTrash = timerMax[phase];
    // This factor is shared by all falling pieces, so a change of phase also speeds up those
    // already in the air.
    trashSpeedAcc = trashSpeedAccArr[phase];
}

void Game04Stage02_0::CreateTrashLine() {
    // Taking the first entries of a shuffled array gives each piece of the line a different
    // column.
    TidlowCommon::ShuffleIntArray(posArr);
    // Lines are counted in phase 0 too, where no bomb resets the count. After six lines there, the
    // first line of phase 1 makes seven, which is at least 4, and brings a bomb at once.
    ++createCount;
    const size_t phase = static_cast<size_t>(PhaseOf(ratio));
    // The upper bound of Range is not included, hence the +1: phase 2 gives 2, 3 or 4 pieces.
    const int n = engine::Random::Range(kPieces[phase].min, kPieces[phase].max + 1);
    for (int j = 0; j < n; ++j) CreateTrash(engine::Random::Range(0, 8), posArr[static_cast<size_t>(j)]);
    if (kBombEvery[phase] > 0 && createCount >= kBombEvery[phase]) {
        // Entry n is the first column not used by this line. At most n is 4, still inside the six
        // columns.
        CreateTrash(-1, posArr[static_cast<size_t>(n)]);
        createCount = 0;
    }
}

// Reuses the first free piece in the pool and creates one only if there is none. A negative kind
// makes a bomb. Returns null if the template can't supply the component.
Game04Stage02_Trash* Game04Stage02_0::CreateTrash(int kind, int column) {
    Game04Stage02_Trash* item = nullptr;
    for (auto& t : trashPool)
        if (t && t->state == Game04Stage02_Trash::Free) {
            item = t.get();
            break;
        }
    if (!item) {
        engine::GameObject* go = engine::Instantiate(trashObject, objectParent.get());
        item = go ? go->GetComponent<Game04Stage02_Trash>() : nullptr;
        if (!item) {
            engine::Debug::LogError("Trampoline: the item template has no Game04Stage02_Trash");
            return nullptr;
        }
        trashPool.emplace_back(item);
    }
    item->gameObject()->SetActive(true);
    if (kind < 0) TidlowCommon::PlaySound("tidyig_2_bomb_01");
    Vector3 at = startPos && column < startPos->childCount() ? startPos->GetChild(column)->position() : Vector3{};
    // The random extra height starts the piece above the view and makes the pieces of one line
    // arrive at different times.
    at.y += engine::Random::Range(0.8f, 5.3f);
    item->Init(kind, at);
    return item;
}

void Game04Stage02_0::TrashMove() {
    const float dt = engine::Time::deltaTime;
    const float fall = trashSpeed * trashSpeedAcc * dt;
    for (size_t i = 0; i < trashPool.size(); ++i) {
        Game04Stage02_Trash* item = trashPool[i].get();
        // Skips pieces on their arc as well as free ones, so the throw tween alone moves a caught
        // piece.
        if (!item || item->state != Game04Stage02_Trash::Falling) continue;
        Transform* t = item->transform();
        t->SetPosition(t->position() + Vector3{0, -fall, 0});
        t->SetEulerAngles(t->eulerAngles() + Vector3{0, 0, -80 * dt});
        const Vector3 p = t->position();
        // The box's own z is put into the point so that depth doesn't matter. The piece must also
        // be above the collider's transform, so one that has dropped past it is not caught. After
        // a bomb hitTime is no longer 0, which blocks further catches even in the same pass.
        const bool caught = hitTime == 0 && boxCollider2D &&
                            boxCollider2D->bounds().Contains({p.x, p.y, boxCollider2D->bounds().center.z}) &&
                            p.y > boxCollider2D->transform()->position().y;
        if (caught) {
            Catch(item);
        } else if (p.y < kLostY) {
            // A missed piece goes back to the pool with no loss of progress. Its tweens are killed
            // so they don't carry over to its next use.
            item->state = Game04Stage02_Trash::Free;
            Tweening::KillTarget(t);
            item->gameObject()->SetActive(false);
        }
    }
}

void Game04Stage02_0::Catch(Game04Stage02_Trash* item) {
    Transform* t = item->transform();
    // A pooled piece must not bring a spin (the tutorial piece's) along.
    Tweening::KillTarget(t);
    engine::Ref<Game04Stage02_0> self(this);
    // A piece without a trashType is handled as a bomb: it costs a second of catching, but the
    // count stays as it is.
    if (!item->trashType) {
        hitTime = 1;
        TidlowCommon::PlaySound("tidyig_2_bomb_02");
        TidlowCommon::PlaySound(Voice("tidyig_2_{0}_boom"));
        Effect(8, t->position());
        // SetIdleAni at the end of the animation also ends the failing state, since that is read
        // from the animation's name.
        if (trampoline)
            TidlowCommon::SetSkeletonAnimation(trampoline.get(), "fail", false, false,
                                               engine::Guard(self, [this] { SetIdleAni(); }));
        if (auto* sk = Sk()) TidlowCommon::SetSkeletonAnimation(sk, "game04_trampoline/fail", false);
        if (hitTween.IsActive()) hitTween.Kill();
        engine::Ref<engine::skeleton::SkeletonAnimation> skRef(Sk()), trRef = trampoline;
        // Fades both skeletons from full to nothing in a quarter second and starts over, about
        // four blinks in the one-second penalty. It has no end of its own and relies on
        // RecoveryHit to stop it.
        hitTween = engine::tween::Tweening::To<float>([] { return 1.0f; },
                                                      [skRef, trRef](float a) {
                                                          for (auto* s : {skRef.get(), trRef.get()})
                                                              if (s && s->skeleton())
                                                                  s->skeleton()->color = {1, 1, 1, a};
                                                      },
                                                      0.0f, 0.25f)
                       .SetEase(curve)
                       .SetLoops(-1, engine::tween::LoopType::Restart);
        item->state = Game04Stage02_Trash::Free;
        item->gameObject()->SetActive(false);
        return;
    }
    Effect(11, t->position());
    TidlowCommon::PlaySound("tidyig_2_bounce");
    TidlowCommon::PlaySound("tidyig_2_whip");
    TidlowCommon::PlaySound(Voice("tidyig_2_{0}_goal"));
    if (trampoline) TidlowCommon::SetSkeletonAnimation(trampoline.get(), "success-idle", true);
    // While Flying, the piece is neither moved by TrashMove nor handed out again by CreateTrash.
    item->state = Game04Stage02_Trash::Flying;
    item->startPos = t->position();
    engine::tween::Scale(t, 0.6f, trashThrowTime).SetEase(engine::tween::Ease::Linear);
    // The three points are copied now, because the piece's own position changes as soon as the
    // tween runs.
    const engine::Vector2 a(item->startPos), b(bezier->GetChild(0)->position()), c(bezier->GetChild(1)->position());
    engine::Ref<Game04Stage02_Trash> ref(item);
    // u goes from 0 to 1 along the curve. SetTarget ties this free-standing tween to the
    // transform, so that KillTarget can find it.
    engine::tween::Tweening::To<float>([] { return 0.0f; },
                                       [ref, a, b, c](float u) {
                                           if (!ref) return;
                                           engine::Vector2 q = TidlowCommon::GetCurve(a, b, c, u);
                                           ref->transform()->SetPosition({q.x, q.y, 0});
                                       },
                                       1.0f, trashThrowTime)
        .SetTarget(t)
        .OnComplete(engine::Guard(self, [this, ref] {
            if (!ref) return;
            // The piece is free again on landing, but the catch isn't counted yet; that waits for
            // the star started on the next line.
            ref->state = Game04Stage02_Trash::Free;
            CreateEffStar(ref->transform()->position());
            ref->gameObject()->SetActive(false);
            TidlowCommon::PlaySound("tidyig_2_trash");
            TidlowCommon::PlaySound("tidyig_2_trash_particle_01");
            if (effectPos) Effect(6, effectPos->position());
        }));
    // Half way along the arc it passes behind the truck.
    TidlowCommon::DelayCallback(trashThrowTime / 2, [ref] {
        // The state is tested because the piece may have left its arc by the time the delay ends.
        if (ref && ref->state == Game04Stage02_Trash::Flying) ref->SetSorting(3);
    });
}

// Ends the penalty and the blinking. Also called from EndGame, so it has to work with no hit in
// progress, when it just resets the values.
void Game04Stage02_0::RecoveryHit() {
    hitTime = 0;
    if (hitTween.IsActive()) {
        // Rewinding before the kill puts the blink back to its start; the colours are then set to
        // white in case it stopped half faded.
        hitTween.Rewind();
        hitTween.Kill();
    }
    hitTween = {};
    for (auto* s : {Sk(), trampoline.get()})
        if (s && s->skeleton()) s->skeleton()->color = engine::Color::white();
}

void Game04Stage02_0::CreateEffStar(Vector3 at) {
    engine::GameObject* star = nullptr;
    // A star counts as free when it is inactive, and it stays active until its last particles have
    // had time to fade.
    for (auto& s : effStarPool)
        if (s && !s->activeSelf()) {
            star = s.get();
            break;
        }
    if (!star) {
        star = engine::Instantiate(effectStar, objectParent.get());
        if (!star) return;
        effStarPool.emplace_back(star);
    }
    star->transform()->SetPosition(at);
    star->SetActive(true);
    // Left out once the goal is reached, so a late star doesn't replace the car's leaving
    // animation.
    if (count < countMax && car) TidlowCommon::SetSkeletonAnimation(car.get(), "into-idle", true);
    const Vector3 goal = effectStarGoalPos ? effectStarGoalPos->position() : Vector3{};
    engine::Ref<Game04Stage02_0> self(this);
    engine::Ref<engine::GameObject> starRef(star);
    TidlowCommon::DoMoveVertical(
        star->transform(), goal.x, goal.y, 0.5f, engine::Guard(self, [this, starRef] {
            SetGaugeEff(true);
            engine::Ref<Game04Stage02_0> me(this);
            // The gauge effect is switched on as the star arrives and off again 0.3 seconds later.
            TidlowCommon::DelayCallback(0.3f, engine::Guard(me, [this] { SetGaugeEff(false); }));
            std::vector<engine::ParticleSystem*> own;
            if (starRef) {
                for (int i = 0; i < starRef->transform()->childCount(); ++i)
                    if (auto* ps =
                            starRef->transform()->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>())
                        own.push_back(ps);
                // Emission stops first and the star stays active for another half second, so
                // particles already out can finish in view.
                TidlowCommon::SetParticleEmission(own, false);
                TidlowCommon::DelayCallback(0.5f, [starRef] {
                    if (!starRef) return;
                    starRef->SetActive(false);
                    // Emission is turned on again after the star is hidden, ready for its next use
                    // from the pool.
                    for (int i = 0; i < starRef->transform()->childCount(); ++i)
                        if (auto* ps =
                                starRef->transform()->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>())
                            TidlowCommon::SetParticleEmission(ps, true);
                });
            }
            // Progress is counted on arrival at the gauge, so it trails the catch by the arc plus
            // the star's half second.
            CheckFinish();
        }));
}

void Game04Stage02_0::SetEmission(engine::ParticleSystem* ps, bool on) {
    if (ps) TidlowCommon::SetParticleEmission(ps, on);
}

void Game04Stage02_0::SetGaugeEff(bool on) {
    for (auto& ps : gaugeEffSystem) SetEmission(ps.get(), on);
}

void Game04Stage02_0::CheckFinish() {
    ++count;
    // The first catch of the tutorial starts the countdown, whose callback then switches the state
    // to Playing.
    if (gameState == TutorialCatch && countDown) countDown->gameObject()->SetActive(true);
    ratio = static_cast<float>(count) / static_cast<float>(countMax);
    if (gaugeManager) gaugeManager->SetGauge(ratio);
    // A late star after the last one must not undo the ending's animations.
    if (gameState != Ended && !TrampolineFailing()) {
        engine::Ref<Game04Stage02_0> self(this);
        if (trampoline)
            TidlowCommon::SetSkeletonAnimation(trampoline.get(), "happy", false, false, engine::Guard(self, [this] {
                                                   // Tested again because the game may have ended while
                                                   // the happy animation was playing.
                                                   if (gameState != Ended) SetIdleAni();
                                               }));
        if (auto* sk = Sk()) {
            if (isClick)
                TidlowCommon::SetSkeletonAnimation(sk, "game04_trampoline/happy_move", false);
            else
                Loop(sk, "game04_trampoline/happy");
        }
    }
    // An exact comparison lets the game end once: stars still on their way push the count past
    // countMax and don't match again.
    if (count == countMax) EndGame();
}

// Picks the looping animations by whether the player is holding, so it also serves to resume after
// a fail or a catch.
void Game04Stage02_0::SetIdleAni() {
    Loop(Sk(), isClick ? kMove : kIdle);
    Loop(trampoline.get(), isClick ? "move" : "idle");
}

void Game04Stage02_0::OnPress() {
    // Noted even while the fail animation plays, so that SetIdleAni picks the right loop when it
    // is over.
    isClick = true;
    if (TrampolineFailing()) return;
    Loop(trampoline.get(), "move");
    Loop(Sk(), kMove);
}

void Game04Stage02_0::OnRelease() {
    // A release must not cut the fail animation short; clearing isClick is enough for the idle
    // loop to follow it.
    if (!TrampolineFailing()) {
        Loop(trampoline.get(), "idle");
        Loop(Sk(), kIdle);
    }
    isClick = false;
}

// Doesn't carry out the drag: it reads where the character now stands, turns it and pulls it back
// inside the limits.
void Game04Stage02_0::OnDrag() {
    if (!charObject) return;
    Transform* t = charObject.get();
    const float x = t->position().x;
    // Small movements don't flip the character. From prePos 1.00, an x of 1.05 does nothing, while
    // 1.10 sets the scale to -1 and makes 1.10 the new reference. Slow drags add up, as the
    // reference moves only on a turn.
    if (std::fabs(x - prePos.x) > 0.07f) {
        t->SetLocalScale({x < prePos.x ? 1.0f : -1.0f, 1, 1});
        prePos = t->position();
    }
    if (gameState == TutorialDrag) {
        // The character starts at 2.18 and has to be dragged left past 0. It is then held at 0 and
        // the hanging piece is let go.
        if (x < 0) {
            SetX(t, 0);
            gameState = TutorialCatch;
            if (input) input->SetEnabled(false);
            if (tutorial) tutorial->SetActive(false);
            // Stored as soon as the drag succeeds, before the piece is caught, so the tutorial
            // won't be shown on the next start.
            TidlowCommon::SetPrefsInt(kTutorialKey, 1);
            if (tutorialObject)
                if (auto* piece = tutorialObject->gameObject()->GetComponent<Game04Stage02_Trash>()) {
                    piece->state = Game04Stage02_Trash::Falling;
                    // TrashMove goes through the pool only, so the tutorial piece has to join it
                    // to fall and be caught like the others.
                    trashPool.emplace_back(piece);
                }
            // Input has just been switched off, so the press is cleared here without waiting for a
            // release.
            isClick = false;
            SetIdleAni();
        } else if (x > kTutorialX) {
            SetX(t, kTutorialX);
        }
        if (tutorialLight) SetX(tutorialLight.get(), t->position().x);
        return;
    }
    // Entry 0 must be the left limit and entry 1 the right one, because std::clamp needs its lower
    // bound first.
    if (limitPos[0] && limitPos[1])
        SetX(t, std::clamp(t->position().x, limitPos[0]->position().x, limitPos[1]->position().x));
}

void Game04Stage02_0::EndGame() {
    // Has to happen here, since Update stops counting hitTime once the state is Ended and a blink
    // would go on for good.
    RecoveryHit();
    gameState = Ended;
    isClick = false;
    if (input) input->SetEnabled(false);
    SetIdleAni();
    if (gaugeManager) gaugeManager->OutGauge();
    // Fades whatever is still visible. Pieces on their arc keep their tween, so their stars can
    // still arrive after this.
    for (auto& t : trashPool)
        if (t && t->gameObject()->activeSelf()) t->SetAlpha();
    engine::Ref<Game04Stage02_0> self(this);
    TidlowCommon::DelayCallback(
        1, engine::Guard(self, [this, self] {
            TidlowCommon::PlaySound("tidyig_2_trash_particle_02");
            Effect(9, Viewport(0, 0));
            Effect(10, Viewport(1, 0));
            Loop(Sk(), kMove);
            Loop(trampoline.get(), "move");
            if (!charObject) return;
            // The scale follows the same rule as in OnDrag: -1 for moving right, 1 for moving
            // left, here towards the middle.
            charObject->SetLocalScale({charObject->position().x < 0 ? -1.0f : 1.0f, 1, 1});
            engine::tween::MoveX(charObject.get(), 0, 0.5f)
                .SetEase(engine::tween::Ease::Linear)
                .OnComplete(engine::Guard(self, [this, self] {
                    charObject->SetLocalScale({-1, 1, 1});
                    // The voice line and the car's exit run side by side, and each sets its own
                    // flag when done. Either may finish first.
                    TidlowCommon::PlaySound(Voice("tidyig_2_{0}_end"), 0, engine::Guard(self, [this] {
                                                endCheck[0] = true;
                                                EndEvent();
                                            }));
                    TidlowCommon::PlaySound("tidyig_2_character_jump");
                    if (trampoline) TidlowCommon::SetSkeletonAnimation(trampoline.get(), "done-bye", true);
                    if (auto* sk = Sk())
                        TidlowCommon::SetSkeletonAnimation(sk, "game04_trampoline/done-game04_trampoline/bye", true);
                    TidlowCommon::PlaySound("tidyig_2_trash_car");
                    if (car)
                        TidlowCommon::SetSkeletonAnimation(car.get(), "leave", false, false,
                                                           engine::Guard(self, [this] {
                                                               endCheck[1] = true;
                                                               EndEvent();
                                                           }));
                }));
        }));
}

void Game04Stage02_0::EndEvent() {
    // Called from both endings. The first call finds the other flag unset and returns; _finished
    // stops any further call from closing the game again.
    if (!endCheck[0] || !endCheck[1] || _finished) return;
    _finished = true;
    engine::Ref<Game04Stage02_0> self(this);
    TidlowCommon::DelayCallback(1, engine::Guard(self, [this] {
                                    // The listener comes off before Finish, and the handle is then
                                    // set to 0 to show that none is registered.
                                    if (auto* sk = Sk(); sk && sk->state() && _eventListener)
                                        sk->state()->Event.RemoveListener(_eventListener);
                                    _eventListener = 0;
                                    Finish(nullptr);
                                }));
}

// Reacts to events keyed in the character's animations: "timing" changes its drawing order at that
// frame and "jump" plays the bounce sound. Other names are ignored.
void Game04Stage02_0::HandleEvent(engine::skeleton::TrackEntry*, const engine::skeleton::Event& e) {
    if (e.name == "timing") {
        if (charManager)
            if (auto* group = charManager->gameObject()->GetComponent<engine::SortingGroup>()) group->sortingOrder = 6;
    } else if (e.name == "jump") {
        TidlowCommon::PlaySound("tidyig_2_character_bounce");
    }
}

}  // namespace Zaridar
