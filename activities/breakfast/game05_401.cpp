/*
 * Pours the rice by popping two groups of pan items into view in shuffled order, then sends the
 * bowl away through Leave. Arrival, dragging and the drop test come from the base class, which
 * calls Pour once the bowl is in place.
 */
#include "activities/breakfast/game05_401.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::Transform;
using Top::Common::TidlowCommon;

engine::Routine Game05_401::Pour() {
    TidlowCommon::PlaySound("eat_13_rice_pour");
    if (auto* sk = Skeleton()) TidlowCommon::SetSkeletonAnimation(sk, "pour-idle", true);
    for (size_t g = 0; g < topping.size(); ++g) {
        auto& order = g == 0 ? rand01 : rand02;
        // Sized to the group's child count, because the entries are later used as child indices; a
        // missing group gives an empty list.
        order.assign(topping[g] ? static_cast<size_t>(topping[g]->childCount()) : 0u, 0);
        TidlowCommon::SetRandIntArray(order);
    }
    co_await engine::WaitForSeconds{0.5f};
    if (topping[0])
        for (size_t i = 0; i < rand01.size(); ++i)
            engine::tween::Scale(topping[0]->GetChild(rand01[i]), 1, 0.1f).SetDelay(static_cast<float>(i) * kGrainStep);
    co_await engine::WaitForSeconds{0.25f};
    if (topping[1])
        for (size_t i = 0; i < rand02.size(); ++i) {
            Transform* t = topping[1]->GetChild(rand02[i]);
            t->SetLocalEulerAngles({0, 0, engine::Random::Range(0.0f, 360.0f)});
            engine::tween::Scale(t, 1, 0.1f).SetDelay(static_cast<float>(i) * kToppingStep);
        }
    // 3 s after the arrival.
    co_await engine::WaitForSeconds{2.25f};
    co_await Leave();
}

}  // namespace Zaridar
