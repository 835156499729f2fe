/*
 * Counts floss contacts on a food piece, shakes it first and then throws it out of view, and calls
 * `act` when the throw ends.
 */
#include "activities/gargle/brush_piece.h"

#include "activities/gargle/brush_germ.h"
#include "activities/gargle/gargle_tools.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
namespace tw = engine::tween;

void BrushPiece::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    touchCount = 0;
    islive = true;
}

void BrushPiece::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsBrushContact(other)) TouchGerm();
}

void BrushPiece::TouchGerm() {
    // This comes before the count is tested, so the floss shakes on every counted contact, even
    // one after the piece has been thrown.
    if (brush) TidlowCommon::SetSkeletonAnimation(brush.get(), "shake-idle", true);
    ++touchCount;
    if (touchCount < 2) {
        Gargle::Effect(4, transform()->position());
        if (sk) {
            TidlowCommon::StopAnimation(sk.get());
            TidlowCommon::SetSkeletonAnimation(sk.get(), "shake-idle", true);
        }
        return;
    }
    if (touchCount > 2) return;
    Gargle::Play("wash_2_floss");
    Gargle::Effect(5, transform()->position());
    if (collider) collider->SetEnabled(false);
    if (sk) TidlowCommon::StopAnimation(sk.get());
    engine::Transform* t = transform();
    // Each relative loop adds a full turn at constant speed, so the spin has no visible seam while
    // the piece flies.
    tw::LocalRotate(t, {0, 0, 360}, 0.5f, tw::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(tw::Ease::Linear)
        .SetLoops(-1, tw::LoopType::Incremental);
    const float x = engine::Random::Range(-18.0f, 18.0f);
    engine::Ref<BrushPiece> self(this);
    tw::LocalJump(t, {x, -8, 0}, 0.7f, 6.0f, 1).OnComplete(engine::Guard(self, [this] {
        // The piece is scaled to nothing rather than deactivated, and `islive` is cleared first so
        // that `act` already finds it gone.
        islive = false;
        transform()->SetLocalScale({0, 0, 0});
        if (act) act();
    }));
}

}  // namespace Zaridar
