#pragma once
// What the world and UI skeleton components share: the data, the posed Skeleton, the
// AnimationState, the initial skin and the component's time scale.
#include <memory>
#include <string>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

namespace engine::skeleton {

class SkeletonRig {
public:
    virtual ~SkeletonRig();

    // Data to build from; the component initialises when it wakes (or at Initialize).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // SkeletonData::Load and SetSkeletonData; false (with the loader's warning) when missing.
    bool LoadSkeletonData(const std::string& path);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

    // Skin applied when the skeleton is (re)built; empty for the default skin only.
    std::string initialSkinName;
    // Animation set on track 0 when the skeleton is (re)built, if not empty.
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;

    // Builds the skeleton and a fresh animation state. With overwrite, an existing one is
    // replaced: the old state's listeners and pending events are dropped (a skin change
    // through here leaves no handler behind). An unknown initialSkinName logs a warning and
    // changes nothing (initialSkinName goes back to the skin in use). False when nothing was built.
    bool Initialize(bool overwrite);
    bool valid() const { return skeleton_ != nullptr; }

    // Null until initialised.
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }

    // Name of the animation playing on the track, "" when none.
    std::string AnimationName(int track = 0) const;

    // One step: the state advances by delta x timeScale (events raised), world transforms follow.
    void Advance(float delta);

private:
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::skeleton
