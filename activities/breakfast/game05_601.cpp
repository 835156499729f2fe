/*
 * Runs a hold-to-wash scene in three states: 0 while the door closes and the washer slides in, 1
 * while washing, 2 once it is over. Pressing the button sets a held flag and switches on sound,
 * light and particles; Update adds frame time while the flag is set in state 1, and that one timer
 * drives the spot removals, the beeps, the gauge and the end. The spot list and the jiggle tween
 * list are parallel, so an index must mean the same spot in both.
 */
#include "activities/breakfast/game05_601.h"

#include <algorithm>

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::skeleton::SkeletonAnimation;
using engine::tween::Ease;
using engine::tween::LoopType;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
void Loop(SkeletonAnimation* sk, const char* name) {
    if (sk && sk->state()) sk->state()->SetAnimation(0, name, true);
}
}  // namespace

void Game05_601::GameStart() {
    GameCommon::GameStart();
    eff01.clear();
    if (eff01Parent)
        for (auto* ps : eff01Parent->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
            eff01.emplace_back(ps);
    dirty.clear();
    aniTween.clear();
    for (auto& group : objects) {
        if (!group) continue;
        for (int c = 0; c < group->childCount(); ++c)
            if (auto* sr = group->GetChild(c)->gameObject()->GetComponent<engine::SpriteRenderer>()) {
                sr->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
                dirty.emplace_back(sr);
            }
    }
    // The shuffle fixes the removal order and must come before the tweens are built, because they
    // pair with the spots by index.
    TidlowCommon::ShuffleList(dirty);
    // Spreads the removals over the whole wash: with 5 s and 10 spots one leaves every 0.5 s. No
    // spots would mean a division by zero, hence the fallback.
    interval = dirty.empty() ? timerMax : timerMax / static_cast<float>(dirty.size());
    isClick = false;
    state = 0;
    timer = 0;
    effTimer = 0;
    ratio = 0;
    intervalCount = 0;
    TidlowCommon::PlaySound("eat_12_washer_close");
    engine::Ref<Game05_601> self(this);
    auto closed = engine::Guard(self, [this, self] {
        Loop(door.get(), "idle");
        state = 1;
        auto arrived = engine::Guard(self, [this] { Arm(); });
        if (washer)
            engine::tween::MoveX(washer.get(), 0, 0.5f).OnComplete(arrived);
        else
            arrived();
    });
    if (door && door->state()) {
        auto entry = door->state()->SetAnimation(0, "close", false);
        // The flag moves the scene on once, however often this entry reports completion.
        entry->Complete.AddListener([closed, done = false](engine::skeleton::TrackEntry*) mutable {
            if (done) return;
            done = true;
            closed();
        });
    } else {
        // Without a door the scene still has to reach state 1, so the next step runs at once.
        closed();
    }
}

void Game05_601::StartHint() {
    tween.Kill();
    if (button) tween = TidlowCommon::SetNoneTouch(button->transform(), 1.1f, "eat_12_washer_guide");
}

void Game05_601::Arm() {
    StartHint();
    if (!button) return;
    UserInput* in = button.get();
    // Old listeners go first, or arming twice would run Press and Release twice per touch.
    in->RemoveAllListeners();
    TidlowCommon::InitInput(in, true, false, false);
    engine::Ref<Game05_601> self(this);
    in->onPress.AddListener(engine::Guard(self, [this](UserInput*) { Press(); }));
    in->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { Release(); }));
}

void Game05_601::ButtonLook(bool lit) {
    if (!button) return;
    Transform* t = button->transform();
    // Child 0 is the unlit look and child 1 the lit one: with lit true, child 0 fades to 0 and
    // child 1 to 1, in zero time.
    for (int c = 0; c < 2 && c < t->childCount(); ++c)
        if (auto* sr = t->GetChild(c)->gameObject()->GetComponent<engine::SpriteRenderer>())
            engine::tween::Fade(sr, (c == 1) == lit ? 1.0f : 0.0f, 0);
}

void Game05_601::SetEffects(bool on) {
    if (eff02) TidlowCommon::SetParticleEmission(eff02.get(), on);
    for (auto& ps : eff01)
        if (ps) TidlowCommon::SetParticleEmission(ps.get(), on);
}

void Game05_601::Press() {
    TidlowCommon::PlaySound("eat_12_washer_select");
    tween.Kill();
    isClick = true;
    OnWasher();
    Loop(waterSk.get(), "on");
    SetEffects(true);
}

void Game05_601::Release() {
    StartHint();
    isClick = false;
    OffWasher();
    Loop(waterSk.get(), "idle");
    SetEffects(false);
}

void Game05_601::OnWasher() {
    TidlowCommon::PlaySound("eat_12_washer_on");
    ButtonLook(true);
    // The first press builds the tweens and later ones resume them. A missing spot gets an empty
    // tween so that the indices stay aligned.
    if (aniTween.empty()) {
        for (auto& sr : dirty) {
            if (!sr) {
                aniTween.emplace_back();
                continue;
            }
            aniTween.push_back(engine::tween::LocalMoveX(sr->transform(), 0.02f, engine::Random::Range(0.1f, 0.15f))
                                   .SetRelative()
                                   .SetEase(Ease::Linear)
                                   .SetLoops(-1, LoopType::Yoyo));
        }
        return;
    }
    for (size_t k = 0; k < dirty.size() && k < aniTween.size(); ++k)
        if (dirty[k] && dirty[k]->gameObject()->activeSelf() && !aniTween[k].IsPlaying()) aniTween[k].Play();
}

void Game05_601::OffWasher() {
    TidlowCommon::StopSound("eat_12_washer_on");
    ButtonLook(false);
    for (size_t k = 0; k < dirty.size() && k < aniTween.size(); ++k)
        if (dirty[k] && dirty[k]->gameObject()->activeSelf() && aniTween[k].IsPlaying()) aniTween[k].Pause();
}

void Game05_601::Update() {
    if (state != 1 || !isClick) return;
    timer += engine::Time::deltaTime;
    const int spots = static_cast<int>(dirty.size());
    // At most one spot goes per frame, the first after one full interval. The last is due at about
    // timerMax, so this test stands before the one that ends the wash.
    if (intervalCount < spots && timer > interval * static_cast<float>(intervalCount + 1)) {
        RemoveSpot(dirty[static_cast<size_t>(intervalCount)].get(), intervalCount);
        ++intervalCount;
    }
    // effTimer counts the seconds already marked: the beeps come just past 1, 2, 3 s and so on,
    // with the effect at child 0, 1, 2 in turn.
    if (timer > static_cast<float>(effTimer + 1)) {
        TidlowCommon::PlaySound("eat_12_washer_beep");
        if (effParent && effTimer < effParent->childCount())
            if (auto* fx = EffectManager::Instance()) fx->PlayEffect(19, effParent->GetChild(effTimer)->position());
        ++effTimer;
    }
    // End sets the timer back to exactly timerMax, and the lines below still run, so the gauge
    // stops at ratio 1.
    if (timer > timerMax) End();
    ratio = timer / timerMax;
    // Rises from -2.7 to 0: at half time it stands at -1.35.
    if (gauge) gauge->SetLocalPosition({0, kGaugeBottom * (1 - std::clamp(ratio, 0.0f, 1.0f)), 0});
}

void Game05_601::RemoveSpot(engine::SpriteRenderer* spot, int k) {
    // The jiggle and the jump both move the spot, so the jiggle stops first.
    if (k < static_cast<int>(aniTween.size())) aniTween[static_cast<size_t>(k)].Pause();
    if (!spot) return;
    Transform* t = spot->transform();
    engine::tween::Fade(spot, 0, 0.3f);
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(29, t->position());
    engine::tween::Rotate(t, {0, 0, 360}, 0.5f, engine::tween::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    engine::Ref<Transform> ref(t);
    engine::tween::Jump(t, Vector3{engine::Random::Range(-3.0f, 3.0f), -4, 0}, 0.7f, 4.0f, 1).OnComplete([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
}

void Game05_601::End() {
    TidlowCommon::StopSound("eat_12_washer_on");
    TidlowCommon::PlaySound("eat_12_washer_particle");
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(3, {0, 0, 0});
    Loop(waterSk.get(), "idle");
    SetEffects(false);
    // Switched off with the finger still down: no release follows.
    if (button) button->SetEnabled(false);
    OffWasher();
    tween.Kill();
    // State 2 stops Update from counting, so End runs once although the scene stays for the delay
    // and the pause.
    state = 2;
    timer = timerMax;
    engine::Ref<Game05_601> self(this);
    TidlowCommon::DelayCallback(2, engine::Guard(self, [this, self] {
                                    Breakfast::PauseBetweenParts(engine::Guard(self, [this] {
                                        if (changeBackground[0]) changeBackground[0]->SetActive(false);
                                        if (changeBackground[1]) changeBackground[1]->SetActive(true);
                                        Finish(nullptr);
                                    }));
                                }));
}

}  // namespace Zaridar
