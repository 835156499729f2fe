#include "game/common/particle_scaler.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/common/tidlow_common.h"
#include "game/common/tidlow_common_detail.h"

namespace Zaridar {

using engine::ParticleSystem;
using engine::Renderer;

void ParticleScaler::SetParticleSortingSorder(int order) {
    _particleSortingOrder = order;
    for (auto* r : Top::Common::detail::ActiveUnder<Renderer>(gameObject())) r->SetSortingOrder(order);
}

void ParticleScaler::ParticleScaleChange() {
    for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        ps->transform()->SetLocalScale({scaleSize, scaleSize, scaleSize});
}

void ParticleScaler::OnEnable() { Init(); }

// The timer is not stopped on disable (a pooled copy comes back through OnEnable), only when the
// object goes away, so that it never reaches a destroyed effect.
void ParticleScaler::OnDestroy() { tween.Kill(); }

void ParticleScaler::Init() {
    for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        ps->main.scalingMode = engine::ParticleSystemScalingMode::Hierarchy;

    const auto systems = Top::Common::detail::ActiveUnder<ParticleSystem>(gameObject());
    const auto renderers = Top::Common::detail::ActiveUnder<Renderer>(gameObject());
    if (systems.empty()) {
        engine::Debug::LogError("ParticleScaler: no active particle system under " + gameObject()->name);
        return;
    }
    for (size_t i = 0; i < systems.size(); ++i) {
        // An effect with fewer renderers than systems sorts the renderers it has.
        if (!renderers.empty()) renderers[0]->SetSortingOrder(_particleSortingOrder);
        if (i < renderers.size()) renderers[i]->SetSortingOrder(_particleSortingOrder);
        const auto& main = systems[i]->main;
        if (!main.loop) maxTime = std::max(maxTime, main.duration + main.startLifetimeMultiplier());
    }
    if (systems[0]->main.loop) return;
    engine::Ref<engine::GameObject> self(gameObject());
    tween = Top::Common::TidlowCommon::DelayCallback(maxTime, [self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace Zaridar
