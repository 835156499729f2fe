/*
 * Clears the board away, sets two slices side by side and lets the child drag them as a pair
 * through `input`. A miss flies the pair back to `starPos`; a hit sends each slice along its own
 * curve and ends the stage 1 s after the release. Arrive must place `input` and record `starPos`
 * before Arm opens the drag. Input is closed from each release until a miss has landed.
 */
#include "activities/breakfast/game05_301.h"

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sorting_group.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
// Gives the object a sorting group if it has none, so its renderers sort together under one order.
// A null transform is ignored.
void SetGroupOrder(Transform* t, int order) {
    if (!t) return;
    auto* g = t->gameObject()->GetComponent<engine::SortingGroup>();
    if (!g) g = t->gameObject()->AddComponent<engine::SortingGroup>();
    g->sortingOrder = order;
}
}  // namespace

void Game05_301::GameStart() {
    GameCommon::GameStart();
    endPos = {Vector2{-0.014f, 1.532f}, Vector2{-0.014f, 1.093f}};
    // The control point lies 5 above each end, here at y 6.532 and 6.093, so the slices come down
    // into their places from above.
    for (size_t i = 0; i < 2; ++i) centerPos[i] = endPos[i] + Vector2{0, 5};
    StartCoroutine(Arrive());
}

engine::Routine Game05_301::Arrive() {
    TidlowCommon::PlaySound("eat_6_board_disappaer");
    engine::tween::Tween leave;
    if (board) leave = engine::tween::MoveY(board.get(), -8, 0.5f).SetRelative().SetEase(Ease::InBack);
    if (bread[2]) engine::tween::MoveY(bread[2].get(), -8, 0.5f).SetRelative().SetEase(Ease::InBack);
    for (size_t i = 0; i < 2; ++i) {
        Transform* s = bread[i].get();
        if (!s) continue;
        engine::tween::ScaleX(s, 1.2f, 0.5f);
        TidlowCommon::DoMoveHorizontal(s, posX[i], kWaitY, 0.5f);
        SetGroupOrder(s, 10 + static_cast<int>(i));
    }
    // With no board `leave` stays inactive, and the fixed wait takes the same 0.5 s. Either way
    // the slices' own 0.5 s slide has time to finish.
    if (leave.IsActive())
        co_await leave.Completion();
    else
        co_await engine::WaitForSeconds{0.5f};
    co_await engine::WaitForSeconds{1};
    TidlowCommon::PlaySound("eat_7_toaster_appear");
    if (toast) engine::tween::MoveY(toast.get(), kToasterY, 0.5f).SetEase(Ease::OutBack);
    if (bread[2]) bread[2]->gameObject()->SetActive(false);
    if (input) {
        input->transform()->SetPosition({posX[0], kWaitY, 0});
        // For slices parented to `input`, slice 0 sits on its origin and slice 1 is offset by the
        // difference of their waiting x values. At unit scale that keeps both where the slide left
        // them.
        if (bread[0]) bread[0]->SetLocalPosition({0, 0, 0});
        if (bread[1]) bread[1]->SetLocalPosition({posX[1] - posX[0], 0, 0});
        const Vector3 p = input->transform()->position();
        starPos = {p.x, p.y};
        Arm();
    }
}

void Game05_301::Arm() {
    TidlowCommon::InitInput(input.get(), true, true, true);
    // The listeners are added once only; a second Arm would otherwise make each press and release
    // run its handler twice.
    if (!_listening) {
        _listening = true;
        engine::Ref<Game05_301> self(this);
        input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
        input->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
    }
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "eat_7_bread_guide");
}

void Game05_301::OnPress() {
    TidlowCommon::PlaySound("eat_7_bread_select");
    if (tween.IsActive()) tween.Kill();
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
}

void Game05_301::OnRelease() {
    input->SetEnabled(false);
    engine::Ref<Game05_301> self(this);
    if (!Breakfast::BoundsHold(goal.get(), input->transform()->position())) {
        TidlowCommon::PlaySound("eat_7_bread_put");
        // The rewind comes first, to undo what tweens still attached to the transform have
        // changed. The kill then keeps them from disturbing the flight home.
        Tweening::RewindTarget(input->transform());
        Tweening::KillTarget(input->transform());
        TidlowCommon::DoMoveHorizontal(input->transform(), starPos.x, starPos.y, 0.3f, engine::Guard(self, [this] {
                                           TidlowCommon::ObjectCommonAnimationWave(input->transform(), 1, 0.15f);
                                           tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f,
                                                                              "eat_7_bread_guide");
                                           // Input opens only on landing, so the pair can't be
                                           // caught in mid-flight.
                                           input->SetEnabled(true);
                                       }));
        return;
    }
    TidlowCommon::PlaySound("eat_7_bread_stick");
    for (size_t i = 0; i < 2; ++i) {
        engine::Ref<Transform> s = bread[i];
        if (!s) continue;
        const Vector3 p = s->position();
        const Vector2 from{p.x, p.y};
        const Vector2 mid = centerPos[i];
        const Vector2 to = endPos[i];
        // Getter and setter share this value on the heap, because both outlive the loop pass that
        // creates them. It runs from 0 to 1 as the position along the curve.
        auto t = std::make_shared<float>(0.0f);
        Tweening::To<float>([t] { return *t; },
                            [t, s, from, mid, to](float v) {
                                *t = v;
                                // The slice may be destroyed during the flight, so its reference
                                // is tested at each step.
                                if (!s) return;
                                const Vector2 q = TidlowCommon::GetCurve(from, mid, to, v);
                                s->SetPosition({q.x, q.y, 0});
                            },
                            1.0f, 0.3f)
            .SetTarget(s.get())
            .OnComplete([s] {
                if (!s) return;
                TidlowCommon::ObjectCommonAnimationWave(s.get(), 1, 0.15f);
                if (auto* fx = EffectManager::Instance()) fx->PlayEffect(11, s->position());
            });
        // The order changes 0.05 s before the 0.3 s flight ends: slice 0 goes from 10 to 5 and
        // slice 1 from 11 to 7, so slice 1 stays in front.
        TidlowCommon::DelayCallback(0.25f, [s, i] { SetGroupOrder(s.get(), 2 * static_cast<int>(i) + 5); });
    }
    // One second covers the 0.3 s flight and leaves time for the landing squash and effect. Input
    // remains closed throughout.
    TidlowCommon::DelayCallback(1, engine::Guard(self, [this] { Finish(input.get()); }));
}

}  // namespace Zaridar
