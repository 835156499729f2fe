/*
 * Samples the pointer each frame and turns a short downward step inside `box` into a cut, twice.
 * `state` is the gate: 1 lets a swipe cut, 0 blocks it while things move. Arrive opens it, Cut
 * closes it and reopens it after the first slice only. `count` selects the slice, while the hint
 * is hidden by StopTween and brought back by StartTween's timer. The blade trail follows the
 * pointer in either state.
 */
#include "activities/breakfast/game05_300.h"

#include <cmath>

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"

namespace Zaridar {

using engine::Vector3;
using engine::tween::Ease;
using engine::tween::Tweening;
using Top::Common::TidlowCommon;

void Game05_300::GameStart() {
    GameCommon::GameStart();
    count = 0;
    state = 0;
    StartCoroutine(Arrive());
}

engine::Routine Game05_300::Arrive() {
    TidlowCommon::PlaySound("eat_6_board_appaer");
    if (board) co_await engine::tween::MoveY(board.get(), kBoardY, 0.5f).SetEase(Ease::OutBack).Completion();
    TidlowCommon::PlaySound("eat_6_bread_appaer");
    if (bread) co_await engine::tween::MoveX(bread.get(), 0, 0.5f).SetEase(Ease::OutBack).Completion();
    state = 1;
    if (hand) hand->SetActive(true);
    if (line) {
        Tweening::KillTarget(line.get());
        engine::tween::Fade(line.get(), 1, 0.2f);
    }
}

void Game05_300::StopTween() {
    if (tween.IsActive()) tween.Kill();
    if (line) {
        // Stops a fade still running on the line, so that fading in and fading out don't compete
        // for its alpha.
        Tweening::KillTarget(line.get());
        engine::tween::Fade(line.get(), 0, 0.2f);
    }
    if (hand) hand->SetActive(false);
}

void Game05_300::StartTween() {
    // Hides the hint and drops an earlier timer, so at most one is pending however often the
    // pointer is released.
    StopTween();
    engine::Ref<Game05_300> self(this);
    tween = TidlowCommon::DelayCallback(4, engine::Guard(self,
                                                         [this] {
                                                             if (hand) hand->SetActive(true);
                                                             if (line) {
                                                                 Tweening::KillTarget(line.get());
                                                                 engine::tween::Fade(line.get(), 1, 0.2f);
                                                             }
                                                         }))
                .SetLoops(-1);
}

Vector3 Game05_300::Pointer() const {
    const engine::Vector2 p = engine::Input::pointerPosition();
    return TidlowCommon::GetCanvasWorldPosition(cam.get(), {p.x, p.y, 0});
}

void Game05_300::SetEmission(bool on) {
    for (const auto& ps : eff)
        if (ps) TidlowCommon::SetParticleEmission(ps.get(), on);
    if (!eff.empty() && eff[0])
        if (auto* trail = eff[0]->gameObject()->GetComponent<engine::TrailRenderer>()) trail->emitting = on;
}

void Game05_300::Update() {
    if (engine::Input::GetPointerDown()) {
        if (state == 1) StopTween();
        // The press point becomes the first sample; otherwise the first step would be measured
        // from where the previous swipe ended.
        tempPos = Pointer();
        SetEmission(true);
        if (effObject) effObject->SetPosition({tempPos.x, tempPos.y, effObject->position().z});
        // Clearing has to follow the jump to the new point, or the trail would draw a streak
        // across from the old one.
        if (!eff.empty() && eff[0])
            if (auto* trail = eff[0]->gameObject()->GetComponent<engine::TrailRenderer>()) trail->Clear();
    }
    if (engine::Input::GetPointer()) {
        dragPos = Pointer();
        if (effObject) effObject->SetPosition({dragPos.x, dragPos.y, effObject->position().z});
        const float dx = tempPos.x - dragPos.x;
        const float dy = tempPos.y - dragPos.y;
        // From (1.0, 2.0) to (1.05, 1.85), dx is -0.05 and dy is 0.15. The step of about 0.16
        // exceeds 0.1, goes down and is narrow enough, so it cuts if its end lies in the box. An
        // upward step has a negative dy and only moves the sample.
        if (state == 1 && std::sqrt(dx * dx + dy * dy) > kSampleStep) {
            if (Breakfast::BoundsHold(box.get(), dragPos) && dy > 0 && std::fabs(dx) < kMaxSideways)
                StartCoroutine(Cut());
            tempPos = dragPos;
        }
    }
    if (engine::Input::GetPointerUp()) {
        SetEmission(false);
        if (state == 1) StartTween();
    }
}

engine::Routine Game05_300::Cut() {
    SetEmission(false);
    TidlowCommon::PlaySound("eat_6_swish");
    if (auto* fx = EffectManager::Instance(); fx && box) fx->PlayEffect(10, box->transform()->position());
    StopTween();
    // Blocks further cuts while the slice slides away. After the second cut it stays 0, so later
    // swipes only draw the trail.
    state = 0;
    TidlowCommon::PlaySound("eat_6_bread_cut");
    const int slice = count;
    // Slice 0 slides to x 2.043 and slice 1 to 1.325. If the loaf lacks that child, the slide is
    // skipped but the stage still advances.
    if (bread && slice < bread->childCount()) {
        co_await engine::tween::MoveX(bread->GetChild(slice), posX[static_cast<size_t>(slice)], 0.5f)
            .SetEase(Ease::OutCubic)
            .Completion();
    }
    if (slice == 0) {
        count = 1;
        // The second cut is one slice further along the loaf.
        for (engine::Transform* t : {hand ? hand->transform() : nullptr, line ? line->transform() : nullptr})
            if (t) t->SetPosition(t->position() - Vector3{kGuideShift, 0, 0});
        StartTween();
        state = 1;
        co_return;
    }
    StopTween();
    co_await engine::WaitForSeconds{1};
    // A press during the last second turns the emission on again through Update, so it is switched
    // off once more before the end.
    SetEmission(false);
    Finish(nullptr);
}

}  // namespace Zaridar
