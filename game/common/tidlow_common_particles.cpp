// Particle-system shortcuts of TidlowCommon.
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/common/tidlow_common.h"

namespace Top::Common {

using engine::Debug;
using engine::ParticleSystem;

namespace {

// Covers a null transform and a missing component with one log; `op` puts the calling function's
// name in it. Only the object itself is searched, not its children.
ParticleSystem* SystemOf(engine::Transform* tr, const char* op) {
    auto* ps = tr ? tr->gameObject()->GetComponent<ParticleSystem>() : nullptr;
    if (!ps) Debug::LogError(std::string("TidlowCommon.") + op + ": no particle system");
    return ps;
}

}  // namespace

// Points into the component, so it must not be kept longer than the particle system lives; null if
// there is none.
ParticleSystem::MainModule* TidlowCommon::GetMainModule(engine::Transform* tr) {
    auto* ps = SystemOf(tr, "GetMainModule");
    return ps ? &ps->main : nullptr;
}

ParticleSystem::EmissionModule* TidlowCommon::GetEmissionModule(engine::Transform* tr) {
    auto* ps = SystemOf(tr, "GetEmissionModule");
    return ps ? &ps->emission : nullptr;
}

void TidlowCommon::SetParticleEmission(ParticleSystem* module, bool value) {
    if (!module) {
        Debug::LogError("TidlowCommon.SetParticleEmission: no particle system");
        return;
    }
    module->emission.enabled = value;
}

// A null entry is logged by the overload above and the remaining systems are still switched.
void TidlowCommon::SetParticleEmission(const std::vector<ParticleSystem*>& modules, bool value) {
    for (auto* m : modules) SetParticleEmission(m, value);
}

}  // namespace Top::Common
