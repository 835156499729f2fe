/*
 * Runs the burner and the stirring as a chain of gated steps. The button press starts Light, which
 * prepares the overlays and brings in the spatula; ArmTurner then hooks its press, release and
 * drag handlers. OnDrag advances `timer`, and ShowRatio turns it into the overlay alpha and the
 * gauge level. Once the time is full, Done winds the stage down over two seconds and hands AtPeak
 * to the white fade. `tween` holds the current hint, first the button's and later the spatula's.
 */
#include "activities/breakfast/game05_202.h"

#include "activities/breakfast/breakfast_common.h"
#include "activities/breakfast/game05_201.h"
#include "engine/core/coroutine.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"
#include "game/widgets/gauge_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::tween::Ease;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void ShowChild(Transform* t, int i, bool on) {
    if (t && i < t->childCount()) t->GetChild(i)->gameObject()->SetActive(on);
}
void Emission(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) TidlowCommon::SetParticleEmission(go->GetComponentsInChildren<engine::ParticleSystem>(true), on);
}
// The browned look is the sprite on a piece's first child. Gives null when the body, the child or
// the renderer is missing, and the callers skip such a piece.
engine::SpriteRenderer* Overlay(const engine::Ref<engine::Rigidbody2D>& b) {
    Transform* t = b ? b->transform() : nullptr;
    return t && t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void Game05_202::GameStart() {
    GameCommon::GameStart();
    bodys.clear();
    timer = 0;
    // Uses the same search as the pouring stage, so inactive pieces are left out here too.
    if (pen) Game05_201::CollectBodies(pen.get(), bodys);
    if (!buttonInput) {
        engine::Debug::LogError("Breakfast: the burner stage has no button");
        return;
    }
    // A second GameStart resets the timer and the hint but must not add the handler again, or one
    // press would reach OnButton twice.
    if (!_listening) {
        _listening = true;
        engine::Ref<Game05_202> self(this);
        buttonInput->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnButton(); }));
    }
    tween = Breakfast::ArmBurnerButton(buttonInput.get(), "eat_5_button_guide");
}

void Game05_202::OnButton() {
    if (_pressed) return;
    _pressed = true;
    if (tween.IsActive()) tween.Kill();
    ShowChild(buttonInput->transform(), 0, false);
    ShowChild(buttonInput->transform(), 1, true);
    buttonInput->SetEnabled(false);
    if (cover) cover->SetIsTrigger(false);
    TidlowCommon::PlaySound("eat_5_button_select");
    TidlowCommon::PlaySound("eat_5_burner_on");
    TidlowCommon::PlaySound("eat_5_fry_01");
    if (fire) TidlowCommon::SetSkeletonAnimation(fire.get(), "on-fire", true);
    StartCoroutine(Light());
}

engine::Routine Game05_202::Light() {
    co_await engine::WaitForSeconds{1};
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(6, {});
    // Alpha goes to 0 before the object is switched on, so the browned look does not flash up at
    // full strength.
    for (const auto& b : bodys)
        if (auto* o = Overlay(b)) {
            o->SetColor({1, 1, 1, 0});
            o->gameObject()->SetActive(true);
        }
    if (gauge) gauge->SetGauge(1, gaugeIcon);
    if (!turner) co_return;
    co_await engine::tween::MoveY(turner->transform(), 1.47f, 0.5f).SetEase(Ease::OutBack).Completion();
    ArmTurner();
}

// Input setup and the hint are renewed on each call, while the listeners are added just once.
void Game05_202::ArmTurner() {
    if (!turner) return;
    TidlowCommon::InitInput(turner.get(), true, true, true);
    tween = TidlowCommon::SetNoneTouch(turner->transform(), 1.1f, "eat_5_spatula_guide");
    if (_turnerListening) return;
    _turnerListening = true;
    engine::Ref<Game05_202> self(this);
    turner->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    turner->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
    turner->onDrag.AddListener(engine::Guard(self, [this](UserInput*) { OnDrag(); }));
}

void Game05_202::OnPress() {
    TidlowCommon::PlaySound("eat_5_spatula_select");
    if (auto* fx = EffectManager::Instance()) eff = engine::Ref<engine::GameObject>(fx->PlayEffect(5, {}));
    Emission(eff, true);
    Show(turnerPoint, true);
    // Kill stops the hint; the rewind then undoes any shift a tween had left on the spatula, so
    // the touch animation starts from its rest pose.
    if (tween.IsActive()) tween.Kill();
    engine::tween::Tweening::RewindTarget(turner->transform());
    TidlowCommon::ObjectTouch(turner->transform(), 0.2f);
}

void Game05_202::OnRelease() {
    TidlowCommon::StopSound("eat_5_fry_02");
    Emission(eff, false);
    Show(turnerPoint, false);
    tween = TidlowCommon::SetNoneTouch(turner->transform(), 1.1f, "eat_5_spatula_guide");
}

// Adds one frame's time per drag event while the tip is inside `coll`. With `timerMax` at 4 and
// frames of 1/60 s, the ratio is 0.5 after 120 such events and full after about 240. Leaving the
// pan stops the stirring sound but keeps the time gained.
void Game05_202::OnDrag() {
    if (!turnerPoint || !Breakfast::BoundsHold(coll.get(), turnerPoint->transform()->position())) {
        TidlowCommon::StopSound("eat_5_fry_02");
        return;
    }
    timer += engine::Time::deltaTime;
    // Clamping the timer makes the closing ShowRatio show exactly 1. The spatula is disabled in
    // the same step, so that further drags do not start Done again.
    if (timer > timerMax) {
        TidlowCommon::StopSound("eat_5_fry_02");
        timer = timerMax;
        turner->SetEnabled(false);
        Show(turnerPoint, false);
        TidlowCommon::PlaySound("eat_5_fry_particle_01");
        TidlowCommon::PlaySound("eat_5_fry_particle_02");
        if (auto* fx = EffectManager::Instance()) {
            fx->PlayEffect(7, {});
            fx->PlayEffect(3, {});
            fx->StopEffect(6);
            fx->StopEffect(5);
        }
        StartCoroutine(Done());
    } else {
        TidlowCommon::PlaySound("eat_5_fry_02");
    }
    ShowRatio();
}

void Game05_202::ShowRatio() {
    const float r = Ratio();
    for (const auto& b : bodys)
        if (auto* o = Overlay(b)) o->SetColor({1, 1, 1, r});
    if (gauge) gauge->SetGauge(r);
}

// Stirring can end in mid-drag, before OnRelease has stopped the particles, so Done stops them
// through this hook.
void Game05_202::OnDone() { Emission(eff, false); }

engine::Routine Game05_202::Done() {
    co_await engine::WaitForSeconds{1};
    if (gauge) gauge->OutGauge();
    if (turner) engine::tween::MoveX(turner->transform(), 9, 0.5f).SetEase(Ease::InBack);
    OnDone();
    TidlowCommon::StopSound("eat_5_fry_01");
    if (fire) TidlowCommon::SetSkeletonAnimation(fire.get(), "off-idle", true);
    if (buttonInput) {
        ShowChild(buttonInput->transform(), 1, false);
        ShowChild(buttonInput->transform(), 0, true);
    }
    co_await engine::WaitForSeconds{1};
    engine::Ref<Game05_202> self(this);
    Breakfast::WhiteFade(engine::Guard(self, [this] { AtPeak(); }));
}

void Game05_202::AtPeak() {
    if (stage) stage->SetPosition({0, 0, 0});
    if (!changeBackground.empty()) Show(changeBackground[0], false);
    const int next = Breakfast::StapleStage();
    // Toast shows slot 1, any other stage slot 2. The size check lets a shorter list pass: with
    // two entries slot 2 does not exist, and no new background is shown.
    const size_t shown = next == Breakfast::kToast ? 1 : 2;
    if (changeBackground.size() > shown) Show(changeBackground[shown], true);
    Breakfast::Jump(this, next);
}

}  // namespace Zaridar
