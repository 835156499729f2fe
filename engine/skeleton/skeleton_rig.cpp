#include "engine/skeleton/skeleton_rig.h"

#include "engine/core/debug.h"

namespace engine::skeleton {

SkeletonRig::~SkeletonRig() {
    // Destroyed from inside one of its own listeners: nothing further may reach the others.
    if (state_) state_->ClearListeners();
}

void SkeletonRig::SetSkeletonData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }

bool SkeletonRig::LoadSkeletonData(const std::string& path) {
    auto d = SkeletonData::Load(path);
    if (!d) return false;
    data_ = std::move(d);
    return true;
}

bool SkeletonRig::Initialize(bool overwrite) {
    if (valid() && !overwrite) return true;
    if (!data_) {
        Debug::LogWarning("Skeleton component has no skeleton data");
        return false;
    }
    if (!initialSkinName.empty() && !data_->FindSkin(initialSkinName)) {
        Debug::LogWarning("Skeleton \"" + data_->name + "\" has no skin \"" + initialSkinName + "\"");
        initialSkinName = skeleton_ ? skeleton_->skinName() : std::string();
        return valid();
    }
    auto sk = std::make_unique<Skeleton>(data_);
    if (!initialSkinName.empty()) sk->SetSkin(initialSkinName);
    sk->SetSlotsToSetupPose();
    sk->UpdateWorldTransform();
    if (state_) state_->ClearListeners();
    skeleton_ = std::move(sk);
    state_ = std::make_shared<AnimationState>(data_);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    // The first frame already shows the starting pose.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    return true;
}

std::string SkeletonRig::AnimationName(int track) const {
    if (!state_) return {};
    auto e = state_->GetCurrent(track);
    return e ? e->animationName() : std::string();
}

void SkeletonRig::Advance(float delta) {
    if (!valid()) return;
    // A listener may rebuild the rig (skin change) or destroy its object; keep this state alive.
    std::shared_ptr<AnimationState> st = state_;
    std::weak_ptr<bool> alive = alive_;
    st->Update(delta * timeScale);
    if (alive.expired()) return;
    // A listener may have rebuilt the rig: pose what is there now.
    if (skeleton_ && state_) {
        state_->Apply(*skeleton_);
        skeleton_->UpdateWorldTransform();
    }
}

}  // namespace engine::skeleton
