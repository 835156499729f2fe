/*
 * Brings in the board, the carrot and the peeler, then lets the child drop the peeler on its
 * target. Arrive runs the entrance and ends in ArmPlacing, which hooks press and release on
 * `knife`. A release over `collider` moves the peeler to `kPlaced` and runs the stored callback; a
 * miss sends it back to `firstPos` and enables it again. The callback decides what follows: here
 * it is Placed, which ends the stage.
 */
#include "activities/breakfast/game05_210.h"

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::tween::Ease;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
constexpr const char* kGuideKey = "eff_4_peeler_guide";
}

void PeelerStage::ArmPlacing(std::function<void()> placed) {
    if (!knife) return;
    placed_ = std::move(placed);
    // The same knife can carry handlers from an earlier phase, as when Game05_211 goes from
    // stroking back to placing, so they are cleared first.
    knife->RemoveAllListeners();
    tween = TidlowCommon::SetNoneTouch(knife->transform(), 1.1f, kGuideKey);
    // Read before input is armed, so a miss returns the peeler to where it was waiting.
    firstPos = knife->transform()->position();
    TidlowCommon::InitInput(knife.get(), true, true, true);
    engine::Ref<PeelerStage> self(this);
    knife->onPress.AddListener(engine::Guard(self, [this](UserInput*) { PlacePress(); }));
    knife->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { PlaceRelease(); }));
}

void PeelerStage::PlacePress() {
    TidlowCommon::PlaySound("eff_4_vegetable_select");
    tween.Kill();
    if (guide)
        blink_ =
            engine::tween::Fade(guide.get(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, engine::tween::LoopType::Yoyo);
    Tweening::RewindTarget(knife->transform());
    TidlowCommon::ObjectTouch(knife->transform(), 0.2f);
}

// Input is off during either animation; a miss turns it on again at the end, a hit leaves that to
// the callback. The test uses the peeler's own position, not the finger's.
void PeelerStage::PlaceRelease() {
    Transform* k = knife->transform();
    knife->SetEnabled(false);
    // Rewind comes before Kill because a killed tween would leave the guide at whatever alpha the
    // blink had reached.
    blink_.Rewind();
    blink_.Kill();
    tween = TidlowCommon::SetNoneTouch(k, 1.1f, kGuideKey);
    engine::Ref<PeelerStage> self(this);
    if (Breakfast::Overlaps(collider.get(), k->position())) {
        tween.Kill();
        TidlowCommon::PlaySound("eff_4_peeler_stick");
        engine::tween::Rotate(k, {0, 0, 0}, 0.5f).SetEase(Ease::Linear);
        engine::tween::Move(k, kPlaced, 0.5f).SetEase(Ease::Linear).OnComplete(engine::Guard(self, [this] {
            if (placed_) placed_();
        }));
        return;
    }
    TidlowCommon::PlaySound("eff_4_vegetable_put");
    TidlowCommon::DoMoveHorizontal(k, firstPos.x, firstPos.y, kReturn, engine::Guard(self, [this] {
                                       TidlowCommon::ObjectCommonAnimationWave(knife->transform(), 1, 0.15f);
                                       knife->SetEnabled(true);
                                   }));
}

void Game05_210::GameStart() {
    GameCommon::GameStart();
    StartCoroutine(Arrive());
}

engine::Routine Game05_210::Arrive() {
    TidlowCommon::PlaySound("eat_4_board_appear");
    if (tray) co_await engine::tween::MoveY(tray.get(), kBoardY, 0.5f).SetEase(Ease::OutBack).Completion();
    // Not awaited, so the carrot slides in together with the peeler.
    if (carrot) engine::tween::MoveX(carrot.get(), kCarrotX, 0.5f).SetEase(Ease::OutBack);
    TidlowCommon::PlaySound("eff_4_peeler_appear");
    if (!knife) co_return;
    co_await engine::tween::MoveX(knife->transform(), kParked.x, 0.5f).SetEase(Ease::OutBack).Completion();
    ArmPlacing([this] { Placed(); });
}

void Game05_210::Placed() {
    TidlowCommon::ObjectCommonAnimationWave(knife->transform(), 1, 0.15f);
    Finish(knife.get());
}

}  // namespace Zaridar
