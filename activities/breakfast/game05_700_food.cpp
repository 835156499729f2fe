/*
 * Shows one food clean or spoiled and recolours it for the menu's choice, reaching its skeleton
 * through a lookup that works before Start has run.
 */
#include "activities/breakfast/game05_700_food.h"

#include <vector>

#include "engine/render/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;

engine::skeleton::SkeletonAnimation* Game05_700_food::Sk() {
    // The search includes inactive children and is repeated on later calls as long as nothing was
    // found.
    if (!sk)
        sk = engine::Ref<engine::skeleton::SkeletonAnimation>(
            gameObject()->GetComponentInChildren<engine::skeleton::SkeletonAnimation>(true));
    return sk.get();
}

engine::Transform* Game05_700_food::Seat() const {
    engine::Transform* t = transform();
    return t->childCount() > 0 ? t->GetChild(0) : t;
}

void Game05_700_food::ShowVariant(int v) {
    // A value other than 1 falls back to choice 0, so the index stays in range.
    const auto& look = variants[v == 1 ? 1 : 0];
    if (!Sk()) return;
    TidlowCommon::SetSkeletonSlotColor(sk.get(), "food", look[0]);
    TidlowCommon::SetSkeletonSlotColor(sk.get(), "topping", look[1]);
}

void Game05_700_food::SetEmission(bool on) {
    std::vector<engine::ParticleSystem*> systems = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
    TidlowCommon::SetParticleEmission(systems, on);
}

void Game05_700_food::SetSpoiled(bool spoiled) {
    if (auto* s = Sk(); s && s->state()) {
        if (spoiled)
            s->state()->SetAnimation(0, "infected", true);
        else
            s->state()->SetAnimation(0, "idle", true);
    }
    // The particles follow the state even when there is no skeleton to animate.
    SetEmission(spoiled);
}

}  // namespace Zaridar
