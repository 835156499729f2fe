/*
 * Drives the clogged-pipe close-up as a chain of callbacks. Init arms the clog, a press on it
 * opens the popup, and presses on the popup are counted until the tenth starts the closing
 * sequence. The counter is also the index of the next piece, so both advance together. The
 * callback given to Init runs last, after the popup has closed.
 */
#include "activities/toilet/game_pipe_popup.h"

#include "activities/toilet/toilet_common.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::tween::Ease;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;
using namespace Toilet;

void GamePipePopup::Init(std::function<void()> act) {
    act_ = std::move(act);
    gameObject()->SetActive(true);
    TidlowCommon::InitInput(trash.get(), true, false, false);
    Show(guide, true);
    count = 0;
    // Pieces are flung in child order because the table maps each count to itself; another order
    // needs only a different permutation of 0 to 9 here.
    for (int i = 0; i < kPieces; ++i) indexArray[static_cast<size_t>(i)] = i;
    trash->onPress.AddListener(Safe(this, [this](UserInput*) { OnClog(); }));
}

void GamePipePopup::OnClog() {
    // Switched off first, so a second press cannot open the popup again.
    trash->SetEnabled(false);
    TidlowCommon::InitInput(popup.get(), true, false, false);
    Show(guide, false);
    if (camera && gamePopupManager) {
        const engine::Vector3 c = camera->position();
        // The popup is moved to the camera's x and y because the clog lies in slot 1 of the pipe
        // view, where the camera is not at its starting height.
        gamePopupManager->transform()->SetPosition({c.x, c.y, 0});
    }
    TidlowCommon::PlaySound("narr_wonly_28");
    // Taps during the pop-in find no listener.
    gamePopupManager->OpenPopup(popupIndex, Safe(this, [this] {
                                    TidlowCommon::InitInput(popup.get(), true, false, false);
                                    popup->onPress.AddListener(Safe(this, [this](UserInput*) { OnPopupPress(); }));
                                }));
}

void GamePipePopup::OnPopupPress() {
    // Ignores presses once all pieces are gone. The tenth press arrives with count 9, flings piece
    // 9, raises count to 10 and falls through to the ending; an eleventh stops here.
    if (count > kPieces - 1 || !trashs) return;
    Sfx("toilet_10_trash_boing");
    const int k = indexArray[static_cast<size_t>(count)];
    // A missing child skips the fling but still counts, so the game can always reach its end.
    if (k < trashs->childCount()) {
        engine::Transform* piece = trashs->GetChild(k);
        Effect(10, piece->position());
        if (auto* r = piece->gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(30);
        engine::tween::LocalRotate(piece, {0, 0, 360}, 0.5f, engine::tween::RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1);
        engine::Ref<engine::Transform> ref(piece);
        engine::tween::LocalJump(piece, {engine::Random::Range(-18.0f, 18.0f), -8, 0}, 0.7f, 6.0f, 1).OnComplete([ref] {
            // Scaling to zero hides the piece without removing it, so the child indexes of the
            // remaining pieces do not shift.
            if (ref) ref->SetLocalScale({0, 0, 0});
        });
    }
    ++count;
    if (count != kPieces) return;
    Sfx("toilet_10_particle");
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector2 l = TidlowCommon::ViewportToWorldPoint(cam, {0, 0, 0});
        const engine::Vector2 r = TidlowCommon::ViewportToWorldPoint(cam, {1, 0, 0});
        Effect(11, {l.x, l.y, 0});
        Effect(14, {r.x, r.y, 0});
    }
    trash->gameObject()->SetActive(false);
    // The two seconds outlast the last piece's 0.7 second jump.
    TidlowCommon::DelayCallback(2, Safe(this, [this] {
                                    if (sortingGroup) sortingGroup->sortingOrder = 15;
                                    FinishAni(act_);
                                }));
}

// Only the water's "out" animation leads on to closing the popup and then to `act`; the potato and
// the mud move alongside and nothing waits for them.
void GamePipePopup::FinishAni(std::function<void()> act) {
    Sfx("toilet_10_pass");
    Show(block, true);
    TidlowCommon::SetSkeletonAnimation(water.get(), "out", false, false, Safe(this, [this, act] {
                                           gamePopupManager->ClosePopup(Safe(this, [act] {
                                               if (act) act();
                                           }));
                                       }));
    if (potato) {
        potato->gameObject()->SetActive(true);
        TidlowCommon::SetSkeletonAnimation(potato.get(), "game01_pipe/move_popup", false, false);
    }
    for (auto& m : muds)
        if (m) engine::tween::LocalMoveX(m.get(), m->localPosition().x + 21, 2.67f).SetEase(Ease::Linear);
}

}  // namespace Zaridar
