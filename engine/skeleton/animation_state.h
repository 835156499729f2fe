#pragma once
// Animation tracks of one skeleton: what plays, what is queued, and the events they raise.
//
// Events are queued while tracks change and while Update advances them, and are raised at
// the end of Update (also those of SetAnimation/AddAnimation/Clear calls made between
// updates). Each event reaches the entry's listeners first, then the state's. Within one
// update tracks are visited in index order, and per track:
//   1. custom events of the current entry in time order, each loop's events before that
//      loop's Complete; a non-looping entry completes once;
//   2. when a queued entry's start is reached: Interrupt, End, Dispose of the old entry,
//      then Start of the new one, whose events from time 0 follow in the same update.
// SetAnimation over a playing entry: Dispose of each queued entry, then Interrupt, End,
// Dispose of the current one, then Start of the new one. ClearTrack: Dispose of the queued
// entries, End and Dispose of the current one. A replaced entry raises nothing further.
// Events queued by a listener are raised in the same pass. After its Dispose an entry
// drops its listeners.
//
// Apply poses a skeleton from what plays: tracks in index order, each over the ones below.
// An entry that replaced another with a mix duration blends from the old animation (which
// goes on playing, silently) to its own over that time; an empty animation mixes back to
// the setup pose. Only what an animation keys is touched, so bones and slots the game sets
// itself stay as set; what was keyed and no longer is goes back to the setup pose.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/event.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

// A custom event as raised by an animation.
struct Event {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class AnimationState;

class TrackEntry {
public:
    using Listener = ::engine::Event<TrackEntry*>;
    using EventListener = ::engine::Event<TrackEntry*, const skeleton::Event&>;

    const AnimationData& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    bool isEmptyAnimation() const;
    int trackIndex() const { return track_; }
    float animationEnd() const { return animation_->duration; }

    bool loop = false;
    float timeScale = 1;
    // Seconds this entry has played (its own time scale applied).
    float trackTime = 0;
    // Before it starts: seconds after the previous entry's start (queued) or from now
    // (the first entry of an empty track). Zero once playing.
    float delay = 0;
    float mixDuration = 0;
    float mixTime = 0;
    // How much of the entry's pose shows over the tracks below (1: all of it).
    float alpha = 1;
    // The share of this entry in its mix from the replaced one, 0 to 1 (1 without a mix).
    float MixAlpha() const;
    // The animation this entry is still mixing from, or null.
    const AnimationData* mixingFrom() const { return from_.animation; }

    // Position in the animation: wraps when looping, holds at the end otherwise.
    float AnimationTime() const;
    bool IsComplete() const { return trackTime >= animation_->duration; }
    std::shared_ptr<TrackEntry> next() const { return next_; }

    Listener Start, Interrupt, End, Dispose, Complete;
    EventListener Event;

    // Awaitable end: completed at the entry's first Complete event (a looping entry: the end
    // of its first loop), killed when it is disposed first (replaced, cleared, or its
    // skeleton destroyed). Resumes through the routine scheduler after the events are raised.
    engine::Completion Completion();

    TrackEntry() = default;
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;
    ~TrackEntry() { NoteEnded(Outcome::Killed); }

private:
    friend class AnimationState;
    void ClearListeners();
    void NoteEnded(Outcome o) {
        if (completion_) completion_->Finish(o);
    }
    std::shared_ptr<CompletionState> completion_;
    const AnimationData* animation_ = nullptr;
    int track_ = 0;
    std::shared_ptr<TrackEntry> next_;
    bool spanStarted_ = false;    // the first advance includes events at time 0
    bool completedOnce_ = false;  // non-looping entries complete once
    bool disposed_ = false;
    bool cancelled_ = false;  // replaced by a listener: its pending Complete and events are dropped
    struct From {
        const AnimationData* animation = nullptr;
        float trackTime = 0, timeScale = 1;
        bool loop = false;
        float AnimationTime() const;
    } from_;
};

class AnimationState {
public:
    static constexpr int kMaxTracks = 32;
    static constexpr const char* kEmptyAnimationName = "<empty>";

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Unknown animation or bad track: a warning, nothing changes, null.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track. delay <= 0 counts from the end of that
    // entry (the end of its current loop when it loops): 0 at the end, -0.2 before it.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by delta seconds (times timeScale), then raises the queued events.
    void Update(float delta);
    // Poses the skeleton from the tracks (see the top of this file); world transforms are the
    // caller's to update.
    void Apply(class Skeleton& skeleton);
    // Poses the skeleton as one animation shows it at `time` (held at its end), over the setup
    // values of what it keys, touching nothing else; for measuring a pose without playing it.
    // False, with a warning, for an unknown animation.
    static bool PoseAt(class Skeleton& skeleton, const std::string& animation, float time);

    // Drops every listener (state and entries) and every event not yet raised.
    void ClearListeners();

    const SkeletonData& data() const { return *data_; }
    float timeScale = 1;
    // Mix duration of a new entry: the one set for its pair with the entry before it, else this.
    float defaultMix = 0;
    // Unknown names: a warning, nothing set.
    void SetMix(const std::string& from, const std::string& to, float duration);
    float GetMix(const AnimationData* from, const AnimationData* to) const;

    TrackEntry::Listener Start, Interrupt, End, Dispose, Complete;
    TrackEntry::EventListener Event;

private:
    enum class Kind { Start, Interrupt, End, Dispose, Complete, Event };
    struct Queued {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        skeleton::Event ev;
    };
    bool CheckTrack(int track) const;
    std::shared_ptr<TrackEntry> NewEntry(int track, const AnimationData* anim, bool loop);
    std::shared_ptr<TrackEntry> Set(int track, const AnimationData* anim, bool loop);
    std::shared_ptr<TrackEntry> Add(int track, const AnimationData* anim, bool loop, float delay);
    void DisposeQueued(const std::shared_ptr<TrackEntry>& cur);
    void Retire(const std::shared_ptr<TrackEntry>& cur, bool interrupted);
    void QueueSpan(const std::shared_ptr<TrackEntry>& e, double from, double to);
    void Push(Kind k, const std::shared_ptr<TrackEntry>& e, skeleton::Event ev = {});
    void Drain();
    void StartMix(const std::shared_ptr<TrackEntry>& from, const std::shared_ptr<TrackEntry>& to);

    std::shared_ptr<const SkeletonData> data_;
    AnimationData empty_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Queued> queue_;
    bool draining_ = false;
    // What the last Apply keyed, per bone (translate, rotate, scale bits) and per slot
    // (attachment, colour bits), and the draw order.
    std::vector<uint8_t> bonesKeyed_, slotsKeyed_, bonesNow_, slotsNow_;
    std::vector<std::pair<std::pair<const AnimationData*, const AnimationData*>, float>> mixes_;
    bool drawOrderKeyed_ = false;
};

}  // namespace engine::skeleton
