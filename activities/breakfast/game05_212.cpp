/*
 * Cuts a vegetable by swiping. Update polls the pointer each frame, samples its path and calls Cut
 * for the piece under it; Cut swaps that piece for its two halves, which MovePiece animates into
 * place and then makes cuttable. `carrotPiece` is laid out as a binary tree: piece i splits into
 * 2i+1 and 2i+2, and indices below `kCuts` can be cut. Once `count` reaches `kCuts`, input is
 * ignored and the stage finishes a second later. `tween` is the idle hint that brings the hand
 * back.
 */
#include "activities/breakfast/game05_212.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using Top::Common::TidlowCommon;

void Game05_212::GameStart() {
    GameCommon::GameStart();
    count = 0;
    if (hand) hand->SetActive(true);
    if (carrotPiece[0]) carrotPiece[0]->SetEnabled(true);
    // A finger already down when the stage starts samples from where it is, not from the origin.
    tempPos = dragPos = Pointer();
}

Vector3 Game05_212::Pointer() const {
    const engine::Vector2 p = engine::Input::pointerPosition();
    return TidlowCommon::GetCanvasWorldPosition(cam.get(), {p.x, p.y, 0});
}

void Game05_212::SetEmission(bool on) {
    for (auto& ps : eff)
        if (ps) ps->emission.enabled = on;
    if (!eff.empty() && eff[0])
        if (auto* trail = eff[0]->gameObject()->GetComponent<engine::TrailRenderer>()) trail->emitting = on;
}

void Game05_212::Update() {
    if (count >= kCuts) return;
    if (engine::Input::GetPointerDown()) {
        StopNoneTouch();
        tempPos = Pointer();
        SetEmission(true);
        if (effObject) effObject->transform()->SetPosition(tempPos);
        // Cleared after the jump to the new position, so no streak joins the previous swipe to
        // this one.
        if (!eff.empty() && eff[0])
            if (auto* trail = eff[0]->gameObject()->GetComponent<engine::TrailRenderer>()) trail->Clear();
    } else if (engine::Input::GetPointer()) {
        dragPos = Pointer();
        if (effObject) effObject->transform()->SetPosition(dragPos);
        // `tempPos` is the last sample, so a finger held still cuts nothing. The break limits each
        // sample to one piece.
        if ((dragPos - tempPos).magnitude() > kSample) {
            tempPos = dragPos;
            for (int i = 0; i < kCuts; ++i) {
                engine::Collider2D* c = carrotPiece[static_cast<size_t>(i)].get();
                if (c && c->gameObject()->activeInHierarchy() && c->enabled() &&
                    c->OverlapPoint({dragPos.x, dragPos.y})) {
                    Cut(i);
                    break;
                }
            }
        }
    }
    if (engine::Input::GetPointerUp()) {
        SetEmission(false);
        if (count < kCuts) SetNoneTouch();
    }
}

void Game05_212::Cut(int i) {
    engine::Collider2D* piece = carrotPiece[static_cast<size_t>(i)].get();
    TidlowCommon::PlaySound("eff_4_vegetable_piece");
    ++count;
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(effID, piece->transform()->position());
    piece->gameObject()->SetActive(false);
    // Cutting piece 0 brings out 1 and 2, cutting piece 2 brings out 5 and 6. MovePiece ignores an
    // index outside the array or an empty slot.
    MovePiece(2 * i + 1);
    MovePiece(2 * i + 2);
    if (count < kCuts) return;
    // From the next frame Update returns at its first line and no longer sees the release, so the
    // effects are switched off here.
    SetEmission(false);
    StopNoneTouch();
    engine::Ref<Game05_212> self(this);
    TidlowCommon::DelayCallback(1, engine::Guard(self, [this] { Finish(nullptr); }));
}

void Game05_212::MovePiece(int j) {
    if (j < 0 || j >= kPieces || !carrotPiece[static_cast<size_t>(j)]) return;
    engine::Ref<engine::Collider2D> piece = carrotPiece[static_cast<size_t>(j)];
    Transform* t = piece->transform();
    piece->gameObject()->SetActive(true);
    // One duration drives the slide, the hop and the turn, so they end together.
    const float d = engine::Random::Range(0.5f, 0.8f);
    const float h = engine::Random::Range(0.5f, 0.9f);
    engine::tween::LocalMove(t, {0, 0, 0}, d);
    if (Transform* grand = t->parent() ? t->parent()->parent() : nullptr)
        engine::tween::LocalMoveY(grand, h, d).SetRelative().SetEase(curve);
    // The collider is enabled when the piece has landed; the enabled() test in Update keeps a
    // swipe from cutting a piece whose collider is still off.
    engine::tween::LocalRotate(t, {0, 0, 0}, d).OnComplete([piece] {
        if (piece) piece->SetEnabled(true);
    });
}

void Game05_212::SetNoneTouch() {
    // The old timer is killed first, so that two hint timers do not run at once.
    tween.Kill();
    engine::Ref<Game05_212> self(this);
    tween = TidlowCommon::DelayCallback(4, engine::Guard(self,
                                                         [this] {
                                                             if (hand) hand->SetActive(true);
                                                         }))
                .SetLoops(-1);
}

void Game05_212::StopNoneTouch() {
    tween.Kill();
    if (hand) hand->SetActive(false);
}

}  // namespace Zaridar
