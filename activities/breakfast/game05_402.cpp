/*
 * Runs the frying step: the burner is lit, the player stirs with the turner until enough time has
 * built up, and the scene then returns to the table. OnButton starts Light, which brings in the
 * fire, gauge and turner and calls Arm. From there OnDrag adds to `time` while the turner's point
 * is over the pan area, and uses the resulting ratio for both the toppings' look and the gauge.
 * Reaching `timeMax` disables the turner and starts Done. `tween` holds the current guide, first
 * the button's and later the turner's.
 */
#include "activities/breakfast/game05_402.h"

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/coroutine.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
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
// Gives null for a missing transform or an index past the last child, so callers can chain lookups
// on incomplete objects.
engine::GameObject* Child(Transform* t, int i) {
    return t && i < t->childCount() ? t->GetChild(i)->gameObject() : nullptr;
}
}  // namespace

void Game05_402::GameStart() {
    GameCommon::GameStart();
    time = 0;
    if (!button) {
        engine::Debug::LogError("Breakfast: the fried-rice burner has no button");
        return;
    }
    if (!_listening) {
        _listening = true;
        engine::Ref<Game05_402> self(this);
        button->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnButton(); }));
    }
    tween = Breakfast::ArmBurnerButton(button.get(), "eat_13_button_guide");
}

void Game05_402::OnButton() {
    // Blocks a second press, which would start another Light coroutine beside the first.
    if (_pressed) return;
    _pressed = true;
    if (tween.IsActive()) tween.Kill();
    // Child 1 of the button is its lit picture, made visible here and deactivated in Done.
    if (auto* lit = Child(button->transform(), 1))
        if (auto* sr = lit->GetComponent<engine::SpriteRenderer>()) sr->SetColor(engine::Color::white());
    button->SetEnabled(false);
    TidlowCommon::PlaySound("eat_13_button_select");
    TidlowCommon::PlaySound("eat_13_burner_on");
    StartCoroutine(Light());
}

// The ignition animation plays to its end before the frying sound, steam and looping flame begin.
engine::Routine Game05_402::Light() {
    if (fire) {
        auto on = fire->state()->SetAnimation(0, "on", false);
        if (on) co_await on->Completion();
    }
    TidlowCommon::PlaySound("eat_13_fry_01");
    if (auto* fx = EffectManager::Instance()) steam = engine::Ref<engine::GameObject>(fx->PlayEffect(16, {}));
    if (fire) fire->state()->SetAnimation(0, "fire", true);
    if (gauge) {
        gauge->SetGauge(1, 5);
        gauge->InGauge();
    }
    _jiggles.clear();
    if (topping[0])
        for (int i = 0; i < topping[0]->childCount(); ++i)
            _jiggles.push_back(engine::tween::MoveX(topping[0]->GetChild(i), 0.02f, engine::Random::Range(0.1f, 0.15f))
                                   .SetRelative()
                                   .SetEase(Ease::Linear)
                                   .SetLoops(-1, engine::tween::LoopType::Yoyo));
    co_await engine::WaitForSeconds{1};
    if (topping[1])
        for (int i = 0; i < topping[1]->childCount(); ++i)
            if (auto* b = topping[1]->GetChild(i)->gameObject()->GetComponent<engine::Rigidbody2D>())
                b->SetBodyType(engine::RigidbodyType2D::Dynamic);
    TidlowCommon::PlaySound("eat_13_rice_appear");
    // Without a turner the burner stays lit and the step goes no further.
    if (!turner) co_return;
    co_await engine::tween::LocalMoveY(turner->transform(), 0, 0.5f).SetEase(Ease::OutBack).Completion();
    // The tip now pushes the toppings about.
    if (tunerPoint) tunerPoint->SetIsTrigger(false);
    Arm();
}

void Game05_402::Arm() {
    TidlowCommon::InitInput(turner.get(), true, true, true);
    tween = TidlowCommon::SetNoneTouch(turner->transform(), 1.1f, "eat_13_spatula_guide");
    // A later arrival renews the input and guide but must not add the handlers again, or each drag
    // event would count its time twice.
    if (_turnerListening) return;
    _turnerListening = true;
    engine::Ref<Game05_402> self(this);
    turner->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    turner->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
    turner->onDrag.AddListener(engine::Guard(self, [this](UserInput*) { OnDrag(); }));
}

void Game05_402::OnPress() {
    TidlowCommon::PlaySound("eat_13_spatula_select");
    if (eff) TidlowCommon::SetParticleEmission(eff.get(), true);
    // The guide is stopped before the touch effect, as both act on the turner's transform.
    if (tween.IsActive()) tween.Kill();
    engine::tween::Tweening::RewindTarget(turner->transform());
    TidlowCommon::ObjectTouch(turner->transform(), 0.2f);
}

void Game05_402::OnRelease() {
    if (eff) TidlowCommon::SetParticleEmission(eff.get(), false);
    // Letting go brings the guide back where the turner lies; it is not sent home, and the
    // stirring time gathered so far is kept.
    tween = TidlowCommon::SetNoneTouch(turner->transform(), 1.1f, "eat_13_spatula_guide");
}

void Game05_402::OnDrag() {
    // Time counts only for drag events with the point inside the area; dragging elsewhere neither
    // adds nor removes progress.
    if (!point || !Breakfast::Overlaps(coll.get(), point->position())) return;
    time += engine::Time::deltaTime;
    // The value is cut back to `timeMax` so the ratio does not overshoot. This branch does not
    // return, so the last update of colours and gauge below still runs.
    if (time > timeMax) {
        time = timeMax;
        if (eff) TidlowCommon::SetParticleEmission(eff.get(), false);
        if (steam)
            TidlowCommon::SetParticleEmission(steam->GetComponentsInChildren<engine::ParticleSystem>(true), false);
        TidlowCommon::PlaySound("eat_13_fry_particle_01");
        TidlowCommon::PlaySound("eat_13_fry_particle_02");
        TidlowCommon::StopSound("eat_13_fry_01");
        TidlowCommon::StopSound("eat_13_fry_02");
        if (auto* fx = EffectManager::Instance()) {
            fx->PlayEffect(3, {});
            fx->PlayEffect(7, {});
        }
        turner->SetEnabled(false);
        StartCoroutine(Done());
    } else {
        TidlowCommon::PlaySound("eat_13_fry_02");
    }
    // The same ratio fades in child 0 of each topping, in both groups, and fills the gauge, so the
    // two stay in step.
    const float r = Ratio();
    for (const auto& group : topping)
        if (group)
            for (int i = 0; i < group->childCount(); ++i)
                if (auto* o = Child(group->GetChild(i), 0))
                    if (auto* sr = o->GetComponent<engine::SpriteRenderer>()) sr->SetColor({1, 1, 1, r});
    if (gauge) gauge->SetGauge(r);
}

engine::Routine Game05_402::Done() {
    co_await engine::WaitForSeconds{1};
    // These tweens loop forever, so they have to be killed here for the pieces to come to rest.
    for (auto& j : _jiggles) j.Kill();
    _jiggles.clear();
    if (auto* lit = Child(button ? button->transform() : nullptr, 1)) lit->SetActive(false);
    if (fire) TidlowCommon::SetSkeletonAnimation(fire.get(), "off-idle", true);
    if (gauge) gauge->OutGauge();
    // The tip becomes a trigger again before the turner leaves, so it does not sweep the toppings
    // along on its way down.
    if (tunerPoint) tunerPoint->SetIsTrigger(true);
    if (turner)
        co_await engine::tween::LocalMoveY(turner->transform(), -8, 0.5f)
            .SetRelative()
            .SetEase(Ease::InBack)
            .Completion();
    // Leaves the finished dish in view for two seconds after the turner has gone.
    co_await engine::WaitForSeconds{2};
    engine::Ref<Game05_402> self(this);
    // The background swap and the jump wait for the pause between parts; each background entry is
    // checked, since the list may be shorter than two.
    Breakfast::PauseBetweenParts(engine::Guard(self, [this] {
        if (!changeBackground.empty() && changeBackground[0]) changeBackground[0]->SetActive(false);
        if (changeBackground.size() > 1 && changeBackground[1]) changeBackground[1]->SetActive(true);
        Breakfast::Jump(this, Breakfast::kTable);
    }));
}

}  // namespace Zaridar
