#pragma once
// The skeletal loading overlay: a UI skeleton that plays one named animation once and
// reports its end. It has no stop of its own: the last pose stays until it is deactivated.
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace Morvo::Module::ScreenEffect {

class LoadingSkeleton : public engine::Behaviour {
public:
    void PlayAnimation(const std::string& key, std::function<void()> endCallback = {});
    bool IsPlaying() const { return _isPlaying; }
    engine::skeleton::SkeletonGraphic* skeletonGraphic() const { return _skeletonGraphic.get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::skeleton::SkeletonGraphic> _skeletonGraphic;
    bool _isPlaying = false;
};

}  // namespace Morvo::Module::ScreenEffect
