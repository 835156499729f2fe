/*
 * Spreads jam on the toast in two downward knife strokes, then lays the second slice on top and
 * moves on to the table. It works in phases that swap the knife's listeners: first a drag and drop
 * onto `goal`, then strokes driven by drag events. ArmStroke opens a stroke, Stroke moves the
 * knife and the mask for the current `count`, and EndStroke either sets up the second stroke or
 * starts Ending. `_stroking` is true only between ArmStroke and EndStroke, so drags at other times
 * do nothing.
 */
#include "activities/breakfast/game05_304.h"

#include <algorithm>

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::tween::Ease;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
void PlayEffect(int index, Vector3 at) {
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(index, at);
}
}  // namespace

void Game05_304::GameStart() {
    GameCommon::GameStart();
    // Each entry holds the x of one stroke and the highest y the knife may take in it.
    knifePos = {engine::Vector2{1.063f, 1.29f}, engine::Vector2{0.217f, 1.29f}};
    count = 0;
    _stroking = false;
    StartCoroutine(Arrive());
}

engine::Routine Game05_304::Arrive() {
    if (plate) engine::tween::MoveX(plate.get(), 0, 0.5f);
    TidlowCommon::PlaySound("eat_8_jam_disappaer");
    if (jam) engine::tween::MoveX(jam.get(), 8, 0.5f).SetRelative().SetEase(Ease::InBack);
    if (!knife) co_return;
    Transform* k = knife->transform();
    TidlowCommon::DoMoveVertical(k, 2.906f, 2.079f, 0.5f);
    co_await engine::tween::Rotate(k, {0, 0, 120}, 0.5f).Completion();
    const Vector3 p = k->position();
    // Taken after the entrance, as the place a missed drop slides back to.
    starPos = {p.x, p.y};
    if (hand) hand->SetActive(true);
    TidlowCommon::InitInput(knife.get(), true, true, true);
    engine::Ref<Game05_304> self(this);
    // The returned ids are kept because these handlers serve the drop phase only and are removed
    // once the knife lands on the toast.
    _listeners[0] = knife->onPress.AddListener(engine::Guard(self, [this](UserInput*) {
        TidlowCommon::PlaySound("eat_9_knife_select");
        if (hand) hand->SetActive(false);
    }));
    _listeners[1] = knife->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
}

void Game05_304::OnRelease() {
    // Turned off at once so the knife cannot be caught while it slides; after a miss the slide's
    // callback turns it on again.
    knife->SetEnabled(false);
    Transform* k = knife->transform();
    if (!Breakfast::BoundsHold(goal.get(), k->position())) {
        TidlowCommon::PlaySound("eat_9_knife_put");
        engine::Ref<UserInput> keep = knife;
        TidlowCommon::DoMoveHorizontal(k, starPos.x, starPos.y, 0.5f, [keep] {
            if (keep) keep->SetEnabled(true);
        });
        return;
    }
    TidlowCommon::PlaySound("eat_9_jam_particle_01");
    PlayEffect(11, k->position());
    engine::tween::Rotate(k, {0, 0, 90}, 0.5f);
    // With the release handler gone, lifting the finger during a stroke no longer tests the drop
    // target or sends the knife home. Slot 0 is then reused for the press handler that hides
    // `hand1`.
    knife->onPress.RemoveListener(_listeners[0]);
    knife->onRelease.RemoveListener(_listeners[1]);
    engine::Ref<Game05_304> self(this);
    engine::tween::Move(k, {knifePos[0].x, 0, 0}, 0.5f).OnComplete(engine::Guard(self, [this, self] {
        if (hand1) hand1->SetActive(true);
        _listeners[0] = knife->onPress.AddListener(engine::Guard(self, [this](UserInput*) {
            if (hand1) hand1->SetActive(false);
        }));
        _listeners[2] = knife->onDrag.AddListener(engine::Guard(self, [this](UserInput*) {
            dragPos = TidlowCommon::GetMouseWorldPosition(cam.get());
            Stroke(dragPos.y);
        }));
        ArmStroke();
    }));
}

void Game05_304::ArmStroke() {
    _stroking = true;
    // Must run after the knife has reached its starting point, since this height is what the first
    // drag is compared with.
    _knifeY = knife->transform()->position().y;
    TidlowCommon::InitInput(knife.get(), true, true, false);
}

void Game05_304::Stroke(float pointerY) {
    if (!_stroking || !knife) return;
    const size_t c = static_cast<size_t>(count);
    // The clamp keeps the knife inside the stroke however far the finger goes: with the default
    // `endPosY`, a pointer at -3 gives -1.95.
    const float y = std::clamp(pointerY, endPosY, knifePos[c].y);
    // Only downward progress counts. With the knife at y 0, a pointer at 1 is ignored and one at
    // -0.5 moves it, so spread jam is never covered again.
    if (y >= _knifeY) return;
    _knifeY = y;
    knife->transform()->SetPosition({knifePos[c].x, y, 0});
    MoveMask(count);
    // Exact comparison works because the clamp returns `endPosY` itself once the pointer is at or
    // below it.
    if (y == endPosY) EndStroke();
}

void Game05_304::MoveMask(int c) {
    const auto& m = mask[static_cast<size_t>(c)];
    if (!m) return;
    const Vector3 p = m->position();
    // The mask keeps its own x and depth and follows only the height: a knife at -1.95 puts it at
    // -3.75.
    m->SetPosition({p.x, _knifeY - kMaskBelow, p.z});
}

void Game05_304::EndStroke() {
    _stroking = false;
    TidlowCommon::PlaySound("eat_9_jam_spread");
    TidlowCommon::PlaySound("eat_9_jam_particle_01");
    if (plate) PlayEffect(13, plate->position());
    knife->SetEnabled(false);
    engine::Ref<Game05_304> self(this);
    // After the first stroke the knife moves across to the second x and back up to y 0, and the
    // next stroke is armed only when it gets there.
    if (count == 0) {
        count = 1;
        engine::tween::Move(knife->transform(), {knifePos[1].x, 0, 0}, 0.5f).OnComplete(engine::Guard(self, [this] {
            ArmStroke();
        }));
        return;
    }
    knife->onDrag.RemoveListener(_listeners[2]);
    knife->onPress.RemoveListener(_listeners[0]);
    TidlowCommon::PlaySound("eat_9_jam_particle_02");
    PlayEffect(3, {0, 0, 0});
    if (bread1 && plate) {
        // The parent is set first because the scale and position after it are local to the plate.
        // This places the slice low, ready for Ending to raise it to 0.45.
        bread1->SetParent(plate.get());
        bread1->SetLocalScale({1.44f, 1.2f, 1});
        bread1->SetLocalPosition({-0.32f, -6.39f, 1});
    }
    StartCoroutine(Ending());
}

// The jam on the blade fades and the knife leaves before the covering slice rises, each awaited in
// turn.
engine::Routine Game05_304::Ending() {
    if (knifeJam) {
        Tweening::RewindTarget(knifeJam.get());
        Tweening::KillTarget(knifeJam.get());
        co_await engine::tween::Fade(knifeJam.get(), 0, 0.5f).Completion();
    }
    TidlowCommon::PlaySound("eat_8_knife_disappear");
    if (knife)
        co_await engine::tween::MoveY(knife->transform(), -8, 0.5f).SetRelative().SetEase(Ease::InBack).Completion();
    if (bread1) {
        Tweening::RewindTarget(bread1.get());
        Tweening::KillTarget(bread1.get());
        engine::Ref<Transform> b = bread1;
        engine::tween::LocalMoveY(b.get(), 0.45f, 0.5f).SetEase(Ease::Linear).OnComplete([b] {
            TidlowCommon::PlaySound("eat_9_bread_cover");
            if (b) TidlowCommon::ObjectTouch(b.get(), 0.2f);
        });
    }
    // The slice's 0.5 s rise is not awaited, so it runs inside these three seconds.
    co_await engine::WaitForSeconds{3};
    engine::Ref<Game05_304> self(this);
    // The backgrounds are swapped inside the callback, just before the jump. This step ends by
    // jumping to the table, not through Finish.
    Breakfast::PauseBetweenParts(engine::Guard(self, [this] {
        if (changeBackground[0]) changeBackground[0]->SetActive(false);
        if (changeBackground[1]) changeBackground[1]->SetActive(true);
        Breakfast::Jump(this, Breakfast::kTable);
    }));
}

}  // namespace Zaridar
