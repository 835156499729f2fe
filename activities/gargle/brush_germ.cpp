/*
 * Counts brush contacts on a germ, plays its pain or death, and reports through `act` once it has
 * faded out.
 */
#include "activities/gargle/brush_germ.h"

#include "activities/gargle/gargle_tools.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;

bool IsBrushContact(const engine::Collider2D* other) {
    return other && other->gameObject()->name == "Point" && engine::Input::GetPointer();
}

void BrushGerm::OnEnable() {
    // Only the first enabling sets the germ up; a later one keeps its count and does not revive
    // it.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    touchCount = 0;
    islive = true;
    if (collider) collider->SetEnabled(true);
}

void BrushGerm::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsBrushContact(other)) TouchGerm();
}

void BrushGerm::TouchGerm() {
    ++touchCount;
    if (touchCount < 3) {
        if (sk) {
            TidlowCommon::StopAnimation(sk.get());
            TidlowCommon::SetSkeletonAnimation(sk.get(), "pain-idle", true);
        }
        return;
    }
    // The third contact alone starts the death, so contacts during the one-second fade cannot
    // start it again.
    if (touchCount > 3) return;
    Gargle::Play("wash_1_tooth_bacteria_die");
    Gargle::Effect(id + 1, transform()->position());
    if (collider) collider->SetEnabled(false);
    engine::Ref<BrushGerm> self(this);
    // The germ is inactive and marked dead before `act` runs, so a listener that checks `islive`
    // sees the final state. Without a skeleton this happens at once.
    auto done = engine::Guard(self, [this] {
        gameObject()->SetActive(false);
        islive = false;
        if (act) act();
    });
    if (!sk) return done();
    TidlowCommon::StopAnimation(sk.get());
    TidlowCommon::SetSkeletonAnimation(sk.get(), "dead-dead", true);
    Gargle::FadeSkeleton(sk.get(), 1, 0, 1, done);
}

}  // namespace Zaridar
