// Idle hints and touch guides of TidlowCommon: pulses that show the child what to touch.
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/common/tidlow_common_detail.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"

namespace Top::Common {

using engine::Debug;
using engine::Ref;
using engine::Transform;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tweening;
using Morvo::Module::Sound::SoundManager;
namespace tw = engine::tween;

namespace {

// Guide sounds other than PlaySound's go straight to the front end.
void PlayKey(const std::string& key) {
    // An empty key stands for a guide without sound.
    if (key.empty()) return;
    // A missing front end is passed over without a log, since the visible pulse can do without it.
    if (auto* ext = SoundManager::Instance()->Extension()) ext->Play(key);
}

// Two pulses in 0.8 s to 1.1 times the x scale read now.
TidlowCommon::Tween DoublePulse(Transform* t) {
    // Read when the tween is built, and the pulses return to this value, so build it while the
    // object is at rest.
    const float s = t->localScale().x;
    // Four yoyo legs of 0.2 s: a scale of 2 goes to 2.2, 2, 2.2 and back to 2. The even number of
    // legs is what brings the object back to its own size.
    return tw::Scale(t, s * 1.1f, 0.2f).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo);
}

// Null counts as inactive, so callers need no check of their own.
bool IsActive(Transform* t) { return t && t->gameObject()->activeSelf(); }

}  // namespace

// Idle hint: after 4 s, and then every 4 s, the sound plays and ObjectNoneTouch acts on the
// object. It has no end of its own, so the caller keeps the handle to stop it while the object
// lives.
TidlowCommon::Tween TidlowCommon::SetNoneTouch(Transform* tr, float size, const std::string& soundId) {
    if (!tr) {
        Debug::LogError("TidlowCommon.SetNoneTouch: no object");
        return {};
    }
    // The callback checks this Ref before each use, because a raw pointer could outlive the
    // object.
    Ref<Transform> ref(tr);
    // Targeted at the object, so the endless loop ends with it.
    return DelayCallback(4,
                         [ref, size, soundId] {
                             if (!soundId.empty()) PlaySound(soundId);
                             if (ref) ObjectNoneTouch(ref.get(), size, 0.2f);
                         })
        .SetLoops(-1)
        .SetTarget(tr);
}

// Each cycle waits `delay` and then draws a child afresh, so the hint moves around. The pulse runs
// beside the sequence, not inside it: endCallback comes when the pulse starts, and a short delay
// does not wait for the pulse to end.
TidlowCommon::Sequence TidlowCommon::ObjectTouchGuideRandom(Transform* trans, const std::string& soundId,
                                                            Callback endCallback, float delay, int loop) {
    if (!trans) {
        Debug::LogError("TidlowCommon.ObjectTouchGuideRandom: no object");
        return {};
    }
    // Only logged: the sequence is still built, and its cycles play the sound and run endCallback
    // without a pulse.
    if (trans->childCount() == 0)
        Debug::LogError("TidlowCommon.ObjectTouchGuideRandom: no child under " + trans->gameObject()->name);
    Ref<Transform> ref(trans);
    Sequence seq = Tweening::NewSequence();
    seq.AppendInterval(delay);
    seq.AppendCallback([ref, soundId, end = std::move(endCallback)] {
        // If the parent is gone, the cycle does nothing, and endCallback is left out too.
        if (!ref) return;
        const int n = ref->childCount();
        Transform* pick = nullptr;
        // Up to 1000 draws for an active child; the last one drawn serves when none is found.
        for (int i = 0; i < 1000 && n > 0; ++i) {
            // The upper bound is exclusive, so n children give indices 0 to n - 1.
            pick = ref->GetChild(engine::Random::Range(0, n));
            if (IsActive(pick)) break;
        }
        if (pick) DoublePulse(pick);
        if (!soundId.empty()) PlaySound(soundId);
        if (end) end();
    });
    seq.SetLoops(loop, LoopType::Restart);
    seq.SetTarget(trans);
    return seq;
}

// The parent is drawn once, at the call; the loops then vary only the child under it. A null entry
// that gets drawn is reported by the other overload, which returns an empty sequence.
TidlowCommon::Sequence TidlowCommon::ObjectTouchGuideRandom(const std::vector<Transform*>& trans,
                                                            const std::string& soundId, Callback endCallback,
                                                            float delay, int loop) {
    if (trans.empty()) {
        Debug::LogError("TidlowCommon.ObjectTouchGuideRandom: no parents");
        return {};
    }
    Transform* one = trans[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(trans.size())))];
    return ObjectTouchGuideRandom(one, soundId, std::move(endCallback), delay, loop);
}

TidlowCommon::Sequence TidlowCommon::SetTouchGuide(bool isGroup, const std::string& soundId, Transform* trans,
                                                   float interval, Callback startCallback, Callback endCallback) {
    if (!trans) {
        Debug::LogError("TidlowCommon.SetTouchGuide: no object");
        return {};
    }
    Sequence seq = Tweening::NewSequence();
    if (startCallback) seq.InsertCallback(0, std::move(startCallback));
    if (isGroup) {
        // Counts the active children only, so an inactive one leaves no gap in the wave. Activity
        // is read while building, not while playing.
        int a = 0;
        for (Transform* child : detail::Children(trans)) {
            if (!IsActive(child)) continue;
            const float at = static_cast<float>(a) * interval;
            seq.Insert(at, DoublePulse(child));
            if (!soundId.empty()) {
                // In a group soundId may be a comma-separated list, and all its keys are played
                // together at the start of each child's pulse. Without a group the string is used
                // as a single key.
                seq.InsertCallback(at, [soundId] {
                    for (const auto& key : detail::Split(soundId, ',')) PlayKey(key);
                });
            }
            ++a;
        }
    } else {
        seq.Insert(0, DoublePulse(trans));
        if (!soundId.empty()) seq.InsertCallback(0, [soundId] { PlayKey(soundId); });
    }
    // Appended after the inserts, so it lands at the end of the longest pulse, not at time 0.
    if (endCallback) seq.AppendCallback(std::move(endCallback));
    return seq;
}

// Times follow the index in the list: with interval 0.5, element 2 starts at 1 s even if element 1
// is null. Unlike the group version it also pulses inactive objects and takes soundId as a single
// key.
TidlowCommon::Sequence TidlowCommon::SetTouchGuide(const std::vector<Transform*>& trans, const std::string& soundId,
                                                   float interval, Callback startCallback, Callback endCallback) {
    Sequence seq = Tweening::NewSequence();
    if (startCallback) seq.InsertCallback(0, std::move(startCallback));
    for (size_t i = 0; i < trans.size(); ++i) {
        const float at = static_cast<float>(i) * interval;
        if (trans[i]) {
            seq.Insert(at, DoublePulse(trans[i]));
        } else {
            Debug::LogError("TidlowCommon.SetTouchGuide: element " + std::to_string(i) + " is missing");
            // Keeps the later elements' timing and the end of the cycle where they would be.
            seq.Insert(at, Tweening::Empty(0.8f));
        }
        // Outside the branch above, so a missing element keeps its sound as well as its time slot.
        if (!soundId.empty()) seq.InsertCallback(at, [soundId] { PlayKey(soundId); });
    }
    if (endCallback) seq.AppendCallback(std::move(endCallback));
    return seq;
}

// The repeating form of SetTouchGuide. Both callbacks are part of the looped sequence, so they
// belong to each cycle and do not mark the start and end of the whole repetition.
TidlowCommon::Sequence TidlowCommon::ObjectTouchGuideWaitScaleWave(Transform* trans, const std::string& soundId,
                                                                   float interval, bool isGroup, float delay, int loop,
                                                                   Callback startCallback, Callback endCallback) {
    Sequence seq = SetTouchGuide(isGroup, soundId, trans, interval, std::move(startCallback), std::move(endCallback));
    seq.SetDelay(delay, true);
    seq.SetLoops(loop, LoopType::Restart);
    return seq;
}

// The list counterpart: the same delay and looping around the cycle that SetTouchGuide builds from
// the vector.
TidlowCommon::Sequence TidlowCommon::ObjectTouchGuideWaitScaleWave(const std::vector<Transform*>& trans,
                                                                   const std::string& soundId, float interval,
                                                                   float delay, int loop, Callback startCallback,
                                                                   Callback endCallback) {
    Sequence seq = SetTouchGuide(trans, soundId, interval, std::move(startCallback), std::move(endCallback));
    seq.SetDelay(delay, true);
    seq.SetLoops(loop, LoopType::Restart);
    return seq;
}

// A single cycle with no delay: the first pulse and startCallback come at time 0, and nothing
// repeats.
TidlowCommon::Sequence TidlowCommon::ObjectTouchGuideWaitScaleWaveOneTime(Transform* trans, const std::string& soundId,
                                                                          bool isGroup, float interval,
                                                                          Callback startCallback,
                                                                          Callback endCallback) {
    return SetTouchGuide(isGroup, soundId, trans, interval, std::move(startCallback), std::move(endCallback));
}

TidlowCommon::Sequence TidlowCommon::ObjectTouchGuideWaitScaleWaveOneTime(const std::vector<Transform*>& trans,
                                                                          const std::string& soundId, float interval,
                                                                          Callback startCallback,
                                                                          Callback endCallback) {
    return SetTouchGuide(trans, soundId, interval, std::move(startCallback), std::move(endCallback));
}

// Sound without a pulse; `delay` comes before each play, so delay 5 plays at 5, 10, 15 s and so
// on. No target is set, so the sequence is tied to no object and an endless one has to be stopped
// through the handle.
TidlowCommon::Sequence TidlowCommon::ObjectTouchGuideSound(const std::string& soundId, float delay, int loop) {
    Sequence seq = Tweening::NewSequence();
    seq.AppendInterval(delay);
    seq.AppendCallback([soundId] { PlayKey(soundId); });
    seq.SetLoops(loop, LoopType::Restart);
    return seq;
}

}  // namespace Top::Common
