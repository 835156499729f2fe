/*
 * Brings in the plate, toast, jar and knife, then has the player drag the knife onto the jar to
 * load it with jam. The entrance tweens run side by side, and the knife accepts input only once
 * its own has ended. OnRelease decides the outcome: a miss slides the knife back to `startPos`, a
 * hit starts Dip. Dip overlaps several timed motions, while a separate two-second callback shows
 * the jam, attaches the toast to the plate and finishes the step.
 */
#include "activities/breakfast/game05_303.h"

#include <memory>

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

void Game05_303::GameStart() {
    GameCommon::GameStart();
    if (plate) engine::tween::MoveX(plate.get(), -1.7f, 0.5f).SetEase(Ease::OutBack);
    if (bread) {
        TidlowCommon::DoMoveVertical(bread.get(), kToastAt.x, kToastAt.y, 0.5f);
        // Only x and y: a zero depth scale would leave the toast's transform without an inverse,
        // and the toast is re-parented and has children placed through it.
        engine::tween::ScaleX(bread.get(), kToastScale.x, 0.5f);
        engine::tween::ScaleY(bread.get(), kToastScale.y, 0.5f);
    }
    StartCoroutine(Arrive());
}

engine::Routine Game05_303::Arrive() {
    TidlowCommon::PlaySound("eat_8_jam_appaer");
    if (jam) engine::tween::MoveY(jam->transform(), -1.143f, 0.5f).SetEase(Ease::OutBack);
    if (!knife) co_return;
    co_await engine::tween::MoveY(knife->transform(), -1.082f, 0.5f).SetEase(Ease::OutBack).Completion();
    // Read only after the entrance has ended, since this is the spot a missed drop returns to.
    startPos = knife->transform()->position();
    if (hand) hand->SetActive(true);
    TidlowCommon::InitInput(knife.get(), true, true, true);
    if (!_listening) {
        _listening = true;
        engine::Ref<Game05_303> self(this);
        knife->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
        knife->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
    }
}

void Game05_303::OnPress() {
    TidlowCommon::PlaySound("eat_8_knife_select");
    if (hand) hand->SetActive(false);
    // Rewind comes before kill because a killed tween can no longer be rewound; the touch effect
    // then starts from the knife's undisturbed state.
    Tweening::RewindTarget(knife->transform());
    Tweening::KillTarget(knife->transform());
    TidlowCommon::ObjectTouch(knife->transform(), 0.2f);
}

void Game05_303::OnRelease() {
    // Input goes off first so the knife cannot be grabbed during the slide home or the dip. Only
    // the end of a missed drop's slide turns it on again.
    knife->SetEnabled(false);
    if (!Breakfast::BoundsHold(jam.get(), knife->transform()->position())) {
        TidlowCommon::PlaySound("eat_8_knife_put");
        engine::Ref<UserInput> k = knife;
        TidlowCommon::DoMoveHorizontal(knife->transform(), startPos.x, startPos.y, 0.5f, [k] {
            if (k) k->SetEnabled(true);
        });
        return;
    }
    StartCoroutine(Dip());
}

engine::Routine Game05_303::Dip() {
    TidlowCommon::PlaySound("eat_8_knife_jam");
    Transform* k = knife->transform();
    engine::Ref<UserInput> keep = knife;
    engine::Ref<engine::GameObject> knifeJamRef = knifeJam;
    // The turn takes half of the one-second flight, so the sorting order changes while the knife
    // is still in the air.
    engine::tween::Rotate(k, {0, 0, 150}, 0.5f).OnComplete([keep, knifeJamRef] {
        if (!keep) return;
        // Into the jar, behind its front glass; the jam on the blade keeps its own order.
        for (auto* sr : keep->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (!knifeJamRef || sr->gameObject() != knifeJamRef.get()) sr->SetSortingOrder(7);
    });
    if (cover) {
        engine::tween::LocalMove(cover.get(), {-0.957f, 2.122f, 0}, 0.5f);
        engine::tween::LocalRotate(cover.get(), {0, 0, 45}, 0.5f);
    }
    aniStartPos = k->position();
    const Vector2 from{aniStartPos.x, aniStartPos.y};
    // The middle point lies 4 units straight above the start, so the path rises before it comes
    // down: from (2, -1) it is (2, 3).
    const Vector2 mid = from + Vector2{0, 4};
    // Without a goal the curve ends where it began, and the knife goes up and comes back.
    const Vector3 g = goalPos ? goalPos->position() : aniStartPos;
    const Vector2 to{g.x, g.y};
    engine::Ref<Game05_303> self(this);
    // Two seconds leave room for the 1 s flight and four 0.2 s dips, 1.8 s in all. The timer does
    // not follow those tweens, so lengthening them means raising it too.
    TidlowCommon::DelayCallback(2, engine::Guard(self, [this] {
                                    if (knifeJam) knifeJam->SetActive(true);
                                    if (bread && plate) bread->SetParent(plate.get());
                                    Finish(knife.get());
                                }));
    // Both lambdas share this value, and the shared pointer keeps it alive for as long as the
    // tween holds them.
    auto t = std::make_shared<float>(0.0f);
    // Named before the wait: g++ 12 mishandles capturing lambdas inside a co_await expression.
    auto get = [t] { return *t; };
    auto set = [t, keep, from, mid, to](float v) {
        *t = v;
        if (!keep) return;
        const Vector2 q = TidlowCommon::GetCurve(from, mid, to, v);
        keep->transform()->SetPosition({q.x, q.y, 0});
    };
    engine::tween::Tween flight = Tweening::To<float>(get, set, 1.0f, 1.0f).SetTarget(k);
    co_await flight.Completion();
    // Four yoyo loops make down, up, down, up, so the knife ends at the height it arrived at; an
    // odd count would leave it 0.1 lower.
    if (keep) engine::tween::MoveY(k, -0.1f, 0.2f).SetRelative().SetLoops(4, engine::tween::LoopType::Yoyo);
}

}  // namespace Zaridar
