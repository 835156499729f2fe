#pragma once
// Placed on a particle effect: makes it follow the scale of its parents, sorts it above the
// scene, and hides the effect again once its longest non-looping particle is done, which frees
// a pooled copy for reuse.
#include "engine/core/behaviour.h"
#include "engine/tween/tween.h"

namespace Zaridar {

class ParticleScaler : public engine::Behaviour {
public:
    float scaleSize = 1;
    int _particleSortingOrder = 990;
    // The auto-hide timer.
    engine::tween::Tween tween;
    // Largest duration + start lifetime seen so far.
    float maxTime = 0;

    void SetParticleSortingSorder(int order);
    void ParticleScaleChange();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Init();
};

}  // namespace Zaridar
