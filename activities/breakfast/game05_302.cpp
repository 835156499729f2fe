/*
 * Runs the toaster step, where dragging down lowers the bread and lever together until they latch,
 * toast and pop back up. GameStart resets the state and hooks the input, then each press records a
 * starting height and each drag turns the distance from it into `ratio`, which Place applies to
 * both objects. Releasing early sends them back through InitPos. A full pull sets `_clicked`,
 * which shuts out further drags and releases, and hands control to the Toasting coroutine, which
 * ends the step with Finish.
 */
#include "activities/breakfast/game05_302.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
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
using engine::tween::Ease;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

void Game05_302::GameStart() {
    GameCommon::GameStart();
    _clicked = false;
    ratio = 0;
    // The rest position is read here, before any drag, because Place and InitPos both measure from
    // it.
    if (bread) breadPos = {bread->position().x, bread->position().y};
    if (input) {
        TidlowCommon::InitInput(input.get(), true, true, false);
        // A repeated GameStart must not add the listeners twice, or one press would play its sound
        // twice.
        if (!_listening) {
            _listening = true;
            engine::Ref<Game05_302> self(this);
            input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
            input->onDrag.AddListener(engine::Guard(self, [this](UserInput*) { OnDrag(); }));
            input->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
        }
    }
    if (hand) {
        hand->transform()->SetPosition({0.37f, 1.74f, 0});
        hand->SetActive(true);
    }
}

float Game05_302::PointerY() const { return TidlowCommon::GetMouseWorldPosition(cam.get()).y; }

void Game05_302::OnPress() {
    TidlowCommon::PlaySound("eat_7_toaster_select");
    if (hand) hand->SetActive(false);
    touchPos[0] = PointerY();
}

void Game05_302::OnDrag() {
    if (_clicked) return;
    touchPos[1] = PointerY();
    // World y falls as the finger goes down, so start minus current is positive for a pull. With
    // `dis` at 3.5, a press at y 1 dragged to y -0.75 gives 1.75 / 3.5 = 0.5.
    ratio = (touchPos[0] - touchPos[1]) / dis;
    if (ratio > 1) {
        ratio = 1;
        _clicked = true;
        input->SetEnabled(false);
        TidlowCommon::PlaySound("eat_7_toaster_on");
        if (toasterLight) TidlowCommon::SetAnimation(toasterLight.get(), "toasting", true);
        if (auto* fx = EffectManager::Instance()) eff = engine::Ref<engine::GameObject>(fx->PlayEffect(12, {0, 0, 0}));
        StartCoroutine(Toasting());
    }
    // A finger above its starting point gives a negative ratio; clamping to 0 stops the bread
    // rising past its rest position.
    ratio = std::max(ratio, 0.0f);
    Place();
}

void Game05_302::Place() {
    // At ratio 0.5 and the default `breadY` of 1.54 the bread sits 0.77 below rest.
    if (bread) bread->SetPosition({breadPos.x, breadPos.y - breadY * ratio, 0});
    if (lever && leverPos[0] && leverPos[1]) {
        const Vector3 a = leverPos[0]->position();
        const Vector3 b = leverPos[1]->position();
        lever->SetPosition(a + (b - a) * ratio);
    }
}

void Game05_302::OnRelease() {
    // Once latched, letting go must not raise the bread; Toasting does that when the time is up.
    if (_clicked) return;
    InitPos(0.5f);
}

void Game05_302::InitPos(float time) {
    TidlowCommon::PlaySound("eat_7_toaster_put");
    ratio = 0;
    if (bread) engine::tween::Move(bread.get(), {breadPos.x, breadPos.y, 0}, time).SetEase(Ease::OutBack);
    if (lever && leverPos[0]) engine::tween::Move(lever.get(), leverPos[0]->position(), time).SetEase(Ease::OutBack);
}

engine::Routine Game05_302::Toasting() {
    if (gauge) co_await engine::tween::Scale(gauge.get(), 1, 0.5f).SetEase(Ease::OutBack).Completion();
    // At most two slices are browned, by fading in the sprite on the first child of each.
    if (bread)
        for (int i = 0; i < std::min(2, bread->childCount()); ++i) {
            Transform* slice = bread->GetChild(i);
            if (slice->childCount() == 0) continue;
            if (auto* look = slice->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>())
                engine::tween::Fade(look, 1, kToastTime);
        }
    if (toasterLight) TidlowCommon::SetAnimation(toasterLight.get(), "toasting", true);
    if (gaugeStick) engine::tween::LocalMoveY(gaugeStick.get(), 0, kToastTime).SetEase(Ease::Linear);
    co_await engine::WaitForSeconds{kToastTime};
    if (eff)
        for (auto* ps : eff->GetComponentsInChildren<engine::ParticleSystem>())
            TidlowCommon::SetParticleEmission(ps, false);
    if (gauge) engine::tween::Scale(gauge.get(), 0, 0.5f).SetEase(Ease::InBack);
    if (toasterLight) TidlowCommon::SetAnimation(toasterLight.get(), "idle", true);
    InitPos(0.2f);
    // The 0.2 s pop has to end before the relative exit moves start, or both would drive the bread
    // at once.
    co_await engine::WaitForSeconds{1};
    TidlowCommon::PlaySound("eat_7_toaster_disappear");
    engine::tween::Tween out;
    if (input) out = engine::tween::MoveY(input->transform(), -8, 0.5f).SetRelative().SetEase(Ease::InBack);
    if (bread01) engine::tween::LocalMoveY(bread01.get(), -8, 0.5f).SetRelative().SetEase(Ease::InBack);
    // `out` stays inactive when there is no input, and the step then finishes without waiting for
    // an exit.
    if (out.IsActive()) co_await out.Completion();
    Finish(input.get());
}

}  // namespace Zaridar
