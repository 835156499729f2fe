// Skeletal animation helpers of TidlowCommon: animation chains, skins, slots, bones, heights.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/common/tidlow_common.h"
#include "game/common/tidlow_common_detail.h"

namespace Top::Common {

using engine::Debug;
using engine::skeleton::Bone;
using engine::skeleton::Skeleton;
using engine::skeleton::SkeletonAnimation;
using engine::skeleton::SkeletonGraphic;
using engine::skeleton::SkeletonRig;
using engine::skeleton::TrackEntry;

namespace {

// Guard for the functions that need a loaded skeleton; `op` names the caller in the log.
bool Ready(const SkeletonRig* sk, const char* op) {
    if (sk && sk->valid()) return true;
    Debug::LogError(std::string("TidlowCommon.") + op + ": no skeleton");
    return false;
}

}  // namespace

// `ani` may be a chain joined by '-': "a-b-c" plays a and b once each, then c, which alone obeys
// `loop`. The callback hangs on the last entry, at its start if `first` is set and there are
// several names, otherwise at its completion.
void TidlowCommon::SetSkeletonAnimation(SkeletonRig* sk, const std::string& ani, bool loop, bool first,
                                        Callback callback) {
    if (!Ready(sk, "SetSkeletonAnimation")) return;
    auto* state = sk->state();
    const auto names = detail::Split(ani, '-');
    std::shared_ptr<TrackEntry> last;
    bool complete = true;
    if (names.size() == 1) {
        last = state->SetAnimation(0, names[0], loop);
    } else {
        complete = state->SetAnimation(0, names[0], false) != nullptr;
        // The call stands before `&& complete` on purpose: the other way round, one missing name
        // would short-circuit the rest and they would not be queued.
        for (size_t i = 1; i + 1 < names.size(); ++i) complete = state->AddAnimation(0, names[i], false, 0) && complete;
        last = state->AddAnimation(0, names.back(), loop, 0);
    }
    if (!last || !complete)
        Debug::LogError("TidlowCommon.SetSkeletonAnimation: \"" + ani + "\" names a missing animation");
    // A missing last animation leaves nothing to attach to, so the callback never runs; a missing
    // earlier one is only logged.
    if (!last || !callback) return;
    if (names.size() > 1 && first) {
        last->Start.AddListener([cb = std::move(callback)](TrackEntry*) { cb(); });
    } else {
        last->Complete.AddListener([cb = std::move(callback)](TrackEntry*) { cb(); });
    }
}

void TidlowCommon::SetAnimation(SkeletonAnimation* sk, const std::string& str, bool loop) {
    if (!Ready(sk, "SetAnimation")) return;
    // An empty name means no animation on track 0.
    if (str.empty()) {
        sk->state()->SetEmptyAnimation(0, 0);
        return;
    }
    // Asking for the animation already on track 0 lets it run on instead of restarting it; a
    // different `loop` has no effect then.
    if (sk->AnimationName(0) == str) return;
    sk->state()->SetAnimation(0, str, loop);
}

void TidlowCommon::StopAnimation(SkeletonAnimation* sk) {
    if (!Ready(sk, "StopAnimation")) return;
    // This has to come before ClearTracks; in reverse order the empty animation would be left
    // sitting on the track.
    sk->state()->SetEmptyAnimation(0, 0);
    sk->state()->ClearTracks();
}

// Freezes the skeleton in one pose of the animation: with a duration of 2 s, ratio 0.25 holds the
// pose at 0.5 s. timeScale stays 0, so the caller must set it again before anything can play.
void TidlowCommon::SetSkeletonAnimationTime(SkeletonAnimation* sk, const std::string& name, float ratio) {
    if (!Ready(sk, "SetSkeletonAnimationTime")) return;
    sk->timeScale = 0;
    auto e = sk->state()->SetAnimation(0, name, false);
    if (!e) return;
    const float duration = e->animationEnd();
    // Equal mix time and duration mark the blend as finished. With time standing still it would
    // otherwise stay at its start and show the previous pose.
    e->mixDuration = duration;
    e->mixTime = duration;
    e->trackTime = duration * ratio;
}

// The skin is applied by rebuilding, so the name has to be set before Initialize(true).
void TidlowCommon::ChangeSkeletonSkin(SkeletonRig* sk, const std::string& skinName) {
    if (!sk) {
        Debug::LogError("TidlowCommon.ChangeSkeletonSkin: no skeleton");
        return;
    }
    sk->initialSkinName = skinName;
    sk->Initialize(true);
}

void TidlowCommon::ChangeSkeletonOrder(SkeletonAnimation* sk, int order) {
    if (!sk) {
        Debug::LogError("TidlowCommon.ChangeSkeletonOrder: no skeleton");
        return;
    }
    sk->SetSortingOrder(order);
}

void TidlowCommon::ChangeSkeletonOrder(engine::GameObject* obj, int order) {
    auto* mr = obj ? obj->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!mr) {
        Debug::LogError("TidlowCommon.ChangeSkeletonOrder: no mesh renderer");
        return;
    }
    mr->SetSortingOrder(order);
}

// An empty `att` clears the slot. An unknown slot name is ignored without a log, before anything
// is set.
void TidlowCommon::SetSkeletonSlot(SkeletonAnimation* sk, const std::string& slotName, const std::string& att) {
    if (!Ready(sk, "SetSkeletonSlot")) return;
    auto* slot = sk->skeleton()->FindSlot(slotName);
    if (!slot) return;
    if (att.empty()) {
        slot->SetAttachment(nullptr);
    } else {
        sk->skeleton()->SetAttachment(slotName, att);
    }
}

void TidlowCommon::SetSkeletonSlotColor(SkeletonAnimation* sk, const std::string& slotName, engine::Color color) {
    if (!Ready(sk, "SetSkeletonSlotColor")) return;
    if (auto* slot = sk->skeleton()->FindSlot(slotName)) slot->SetColor(color);
}

// Returns null for a skeleton that is not ready, so callers must check the result.
Bone* TidlowCommon::FindBone(SkeletonAnimation* sk, const std::string& name) {
    if (!Ready(sk, "FindBone")) return nullptr;
    return sk->skeleton()->FindBone(name);
}

Bone* TidlowCommon::FindEye(SkeletonAnimation* sk) { return FindBone(sk, "eye"); }

// Accepts null silently, so a result from FindEye can be passed straight in.
void TidlowCommon::SetEyeLocalPos(Bone* bone) {
    if (bone) bone->SetLocalPosition(eyeLocalPos);
}

// vec3 is a world position. It is converted to the space of `sk` and set as the bone's local
// position, so the two match only if the bone's parent shares that space.
void TidlowCommon::SetEyePos(Bone* bone, engine::Transform* sk, engine::Vector3 vec3) {
    if (!bone || !sk) {
        Debug::LogError("TidlowCommon.SetEyePos: no bone or object");
        return;
    }
    bone->SetLocalPosition(sk->InverseTransformPoint(vec3));
}

std::string TidlowCommon::GetAniName(const std::string& str) { return aniName + "/" + str; }

void TidlowCommon::SetStageName(const std::string& str) { stageName = str; }

// Vertical extent over all slots that carry an attachment, from bone position, attachment offset
// and height; rotation is not considered.
float TidlowCommon::CalculateSkeletonHeight(Skeleton* skeleton) {
    if (!skeleton) {
        Debug::LogError("TidlowCommon.CalculateSkeletonHeight: no skeleton");
        return 0;
    }
    float lo = FLT_MAX, hi = -FLT_MAX;
    const float sy = skeleton->scaleY();
    for (const auto& slot : skeleton->slots()) {
        const auto* att = slot.attachment();
        if (!att) continue;
        const float y = slot.bone().worldPosition().y;
        const float a = y + sy * (att->y - att->height * 0.5f);
        const float b = y + sy * (att->y + att->height * 0.5f);
        // Both ends go into both comparisons because a negative scaleY swaps them: for y 10,
        // offset 2 and height 4, a scale of 1 gives 10 to 14, but -1 gives 10 down to 6.
        lo = std::min({lo, a, b});
        hi = std::max({hi, a, b});
    }
    return hi - lo;
}

// Poses the graphic's own skeleton at each sample and leaves it in the last one, so the caller has
// to apply its animation again afterwards.
float TidlowCommon::CalculateAnimationMaxHeight(SkeletonGraphic* graphic, const std::string& animationName,
                                                float sampleRate) {
    if (!graphic || !graphic->valid()) {
        Debug::LogError("Skeleton is not available.");
        return 0;
    }
    const auto* anim = graphic->skeleton()->data().FindAnimation(animationName);
    if (!anim) {
        Debug::LogError("Animation '" + animationName + "' not found.");
        return 0;
    }
    // A rate of zero or less would never step past the first sample.
    if (!(sampleRate > 0)) {
        Debug::LogError("TidlowCommon.CalculateAnimationMaxHeight: sample rate must be above 0");
        return 0;
    }
    Skeleton* skel = graphic->skeleton();
    float best = 0;
    for (int i = 0;; ++i) {
        // Computed from the index, not summed up, so rounding errors do not pile up. Duration 1
        // with rate 4 samples 0, 0.25, 0.5 and 0.75; the end itself is left out.
        const float t = static_cast<float>(i) / sampleRate;
        if (!(t < anim->duration)) break;
        engine::skeleton::AnimationState::PoseAt(*skel, animationName, t);
        // The height is read from world positions, which follow the new pose only after this
        // update.
        skel->UpdateWorldTransform();
        best = std::max(best, CalculateSkeletonHeight(skel));
    }
    float scale = 1;
    // Turns the height into the root's units: starting at the graphic itself, the y scales of UI
    // transforms multiply, so 400 under two scales of 0.5 becomes 100. Plain transforms are
    // skipped.
    for (engine::Transform* t = graphic->transform(); t; t = t->parent()) {
        if (dynamic_cast<engine::ui::RectTransform*>(t)) scale *= t->localScale().y;
    }
    return best * scale;
}

}  // namespace Top::Common
