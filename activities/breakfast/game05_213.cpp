/*
 * Runs one drag of the board: a press gathers the pieces, and a release either starts Deliver or
 * flies the board home and opens input again. GameStart hangs the pieces on the board before input
 * opens, so they travel with it and their layout moves are in its space. `tween` holds the idle
 * hint, which a press stops and a finished flight home restarts. Derived stages can replace
 * PutOnBoard and Deliver and still end through Settle.
 */
#include "activities/breakfast/game05_213.h"

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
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
constexpr const char* kGuideKey = "eff_4_vegetable_guide";
}

void Game05_213::GameStart() {
    GameCommon::GameStart();
    if (trayIn && (trayIn->position() - trayAt).magnitude() > 1e-3f) {
        TidlowCommon::PlaySound("eat_3_tray_appear");
        // Only the height is animated: x and z jump to their targets at once, while y keeps its
        // old value as the start of the rise.
        trayIn->SetPosition({trayAt.x, trayIn->position().y, trayAt.z});
        engine::tween::MoveY(trayIn.get(), trayAt.y, 0.5f).SetEase(Ease::OutBack);
    }
    if (!move) return;
    PutOnBoard();
    // Old listeners go first, otherwise a press or release would also run handlers from earlier
    // use of the same input.
    move->RemoveAllListeners();
    TidlowCommon::InitInput(move.get(), true, true, true);
    engine::Ref<Game05_213> self(this);
    move->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    move->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
    tween = TidlowCommon::SetNoneTouch(move->transform(), 1.1f, kGuideKey);
    TidlowCommon::PlaySound(kGuideKey);
    TidlowCommon::ObjectNoneTouch(move->transform(), 1.1f, 0.2f);
}

void Game05_213::PutOnBoard() {
    for (auto& p : carrotPiece)
        if (p) p->transform()->SetParent(move->transform(), true);
}

void Game05_213::SetGuide(bool on) {
    if (on) {
        if (guide)
            blink_ = engine::tween::Fade(guide.get(), 1, 0.3f)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1, engine::tween::LoopType::Yoyo);
        return;
    }
    // The rewind has to come before the kill: it returns the guide to the alpha it had when the
    // blink began, and a killed tween can't be rewound.
    blink_.Rewind();
    blink_.Kill();
}

// Moves piece i to the local position of child i of the chosen layout. That position is read in
// the layout's space but applied in the board's, so the two agree only if the layout has no
// offset, turn or scale of its own.
void Game05_213::ToLayout(int child, float scale) {
    Transform* board = move->transform();
    if (board->childCount() <= child) return;
    Transform* layout = board->GetChild(child);
    for (int i = 0; i < kPieces; ++i) {
        auto& p = carrotPiece[static_cast<size_t>(i)];
        if (!p || layout->childCount() <= i) continue;
        Transform* t = p->transform();
        // A quick press and release would otherwise leave the gathering and scattering tweens
        // pulling the same piece in two directions.
        Tweening::KillTarget(t);
        engine::tween::LocalMove(t, layout->GetChild(i)->localPosition(), 0.3f).SetEase(Ease::Linear);
        engine::tween::Scale(t, scale, 0.3f).SetEase(Ease::Linear);
    }
}

void Game05_213::GatherPiece() { ToLayout(0, kGathered); }
void Game05_213::ScatterPiece() { ToLayout(1, 1); }

void Game05_213::OnPress() {
    TidlowCommon::PlaySound("eff_4_vegetable_select");
    tween.Kill();
    SetGuide(true);
    GatherPiece();
}

void Game05_213::OnRelease() {
    SetGuide(false);
    // Input closes on both outcomes, so the board can't be grabbed in flight. Only the end of a
    // miss opens it again.
    move->SetEnabled(false);
    Transform* board = move->transform();
    if (Breakfast::BoundsHold(goal.get(), board->position())) {
        for (int i = 0; i < kPieces; ++i)
            if (auto& p = carrotPiece[static_cast<size_t>(i)])
                TidlowCommon::SetOrder(p.get(), order[static_cast<size_t>(i)]);
        TidlowCommon::PlaySound("eff_4_vegetable_stick");
        StartCoroutine(Deliver());
        return;
    }
    TidlowCommon::PlaySound("eff_4_vegetable_put");
    // Without a startPos, home is the spot where the board was dropped. The move still runs,
    // because its callback is what opens input again.
    const Vector3 home = startPos ? startPos->position() : board->position();
    engine::Ref<Game05_213> self(this);
    TidlowCommon::DoMoveHorizontal(board, home.x, home.y, 0.5f, engine::Guard(self, [this] {
                                       TidlowCommon::ObjectCommonAnimationWave(move->transform(), 1, 0.15f);
                                       tween = TidlowCommon::SetNoneTouch(move->transform(), 1.1f, kGuideKey);
                                       move->SetEnabled(true);
                                   }));
    // Starts together with the flight and takes 0.3 s of its 0.5 s, so the pieces are spread out
    // before the board lands.
    ScatterPiece();
}

engine::Routine Game05_213::Deliver() {
    // Turns the move's callback into something the coroutine can await. A wait that ends as Killed
    // skips Settle, and with it the handover of the pieces and Finish.
    engine::CompletionSource arrived;
    engine::Completion done = arrived.completion();
    TidlowCommon::DoLocalMoveHorizontal(move->transform(), kOverTray.x, kOverTray.y, 0.5f,
                                        [arrived] { arrived.Complete(); });
    if (co_await done == engine::Outcome::Killed) co_return;
    co_await Settle();
}

engine::Routine Game05_213::Settle() {
    if (auto* fx = EffectManager::Instance(); fx && guide) fx->PlayEffect(4, guide->transform()->position());
    TidlowCommon::ObjectCommonAnimationWave(move->transform(), 1, 0.15f);
    co_await engine::WaitForSeconds{0.5f};
    for (auto& p : carrotPiece)
        if (p && parent) p->transform()->SetParent(parent.get(), true);
    Finish(move.get());
}

}  // namespace Zaridar
