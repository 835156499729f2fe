/*
 * Washes a foam blob away in two steps, each a fade with a small slide down, and calls `act` after
 * the second.
 */
#include "activities/gargle/form_head.h"

#include "activities/gargle/gargle_tools.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"

namespace Zaridar {

namespace tw = engine::tween;

void FormHead::CollisionCheck() {
    // The value before the increment picks the step: 0 half fades, 1 removes, and from 2 on hits
    // are ignored.
    const int before = count++;
    if (before >= 2) return;
    engine::Ref<FormHead> self(this);
    if (before == 0) {
        if (collider) collider->SetEnabled(false);
        if (child) Gargle::FadeSkeleton(child.get(), 1, 0.5f, 0.5f);
        // The slide is relative, so the two hits together lower the blob by 0.4.
        tw::LocalMoveY(transform(), -0.2f, 0.5f).SetRelative().OnComplete(engine::Guard(self, [this] {
            if (collider) collider->SetEnabled(true);
        }));
        return;
    }
    if (child) Gargle::FadeSkeleton(child.get(), 0.5f, 0, 0.5f);
    tw::LocalMoveY(transform(), -0.2f, 0.5f).SetRelative().OnComplete(engine::Guard(self, [this] {
        isLive = false;
        if (act) act();
    }));
}

}  // namespace Zaridar
