#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"

namespace engine::skeleton {

namespace {
// A pathological entry (tiny duration, huge step) must not flood the queue.
constexpr long kMaxLoopsPerUpdate = 1000;
}  // namespace

bool TrackEntry::isEmptyAnimation() const { return animation_->name == AnimationState::kEmptyAnimationName; }

float TrackEntry::AnimationTime() const {
    float d = animation_->duration;
    if (d <= 0) return 0;
    if (loop) return std::fmod(std::max(0.0f, trackTime), d);
    return std::min(trackTime, d);
}

Completion TrackEntry::Completion() {
    if (completion_) return engine::Completion(completion_);
    if (disposed_) return Completion::Done(completedOnce_ ? Outcome::Completed : Outcome::Killed);
    completion_ = std::make_shared<CompletionState>();
    return engine::Completion(completion_);
}

void TrackEntry::ClearListeners() {
    Start.RemoveAllIncludingPersistent();
    Interrupt.RemoveAllIncludingPersistent();
    End.RemoveAllIncludingPersistent();
    Dispose.RemoveAllIncludingPersistent();
    Complete.RemoveAllIncludingPersistent();
    Event.RemoveAllIncludingPersistent();
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    empty_.name = kEmptyAnimationName;
    empty_.duration = 0;
}

AnimationState::~AnimationState() {
    // Listeners may hold their own entry; dropping them breaks such cycles.
    ClearListeners();
    for (auto& t : tracks_)
        for (auto e = t; e; e = e->next_) {
            e->ClearListeners();
            e->NoteEnded(Outcome::Killed);  // entries held elsewhere outlive their skeleton
        }
}

bool AnimationState::CheckTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Debug::LogWarning("AnimationState: track " + std::to_string(track) + " is out of range");
    return false;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const AnimationData* anim, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = anim;
    e->track_ = track;
    e->loop = loop;
    e->mixDuration = defaultMix;
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    return e;
}

void AnimationState::Push(Kind k, const std::shared_ptr<TrackEntry>& e, skeleton::Event ev) {
    queue_.push_back({k, e, std::move(ev)});
}

void AnimationState::DisposeQueued(const std::shared_ptr<TrackEntry>& cur) {
    auto n = cur->next_;
    cur->next_.reset();
    while (n) {
        if (draining_) n->cancelled_ = true;
        Push(Kind::Dispose, n);
        auto after = n->next_;
        n->next_.reset();
        n = after;
    }
}

std::shared_ptr<TrackEntry> AnimationState::Set(int track, const AnimationData* anim, bool loop) {
    auto entry = NewEntry(track, anim, loop);
    if (auto cur = tracks_[track]) Retire(cur, true);
    tracks_[track] = entry;
    Push(Kind::Start, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::Add(int track, const AnimationData* anim, bool loop, float delay) {
    auto entry = NewEntry(track, anim, loop);
    auto cur = tracks_[track];
    if (!cur) {
        entry->delay = std::max(0.0f, delay);
        tracks_[track] = entry;
        Push(Kind::Start, entry);
        return entry;
    }
    auto last = cur;
    while (last->next_) last = last->next_;
    if (delay <= 0) {
        float d = last->animation_->duration;
        float end;
        if (d <= 0) end = last->trackTime;
        else if (last->loop) end = d * (1.0f + std::floor(last->trackTime / d));
        else end = std::max(d, last->trackTime);
        delay = std::max(0.0f, end + delay);
    }
    entry->delay = delay;
    last->next_ = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (!CheckTrack(track)) return nullptr;
    const AnimationData* a = data_->FindAnimation(name);
    if (!a) {
        Debug::LogWarning("Animation not found: \"" + name + "\" in \"" + data_->name + "\"");
        return nullptr;
    }
    return Set(track, a, loop);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!CheckTrack(track)) return nullptr;
    const AnimationData* a = data_->FindAnimation(name);
    if (!a) {
        Debug::LogWarning("Animation not found: \"" + name + "\" in \"" + data_->name + "\"");
        return nullptr;
    }
    return Add(track, a, loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!CheckTrack(track)) return nullptr;
    auto e = Set(track, &empty_, false);
    e->mixDuration = mixDuration;
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!CheckTrack(track)) return nullptr;
    auto e = Add(track, &empty_, false, delay);
    e->mixDuration = mixDuration;
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    auto cur = tracks_[track];
    if (!cur) return;
    Retire(cur, false);
    tracks_[track].reset();
}

void AnimationState::Retire(const std::shared_ptr<TrackEntry>& cur, bool interrupted) {
    DisposeQueued(cur);
    // Replaced from inside a listener: what it queued earlier in this pass must not follow.
    if (draining_) cur->cancelled_ = true;
    if (interrupted) Push(Kind::Interrupt, cur);
    Push(Kind::End, cur);
    Push(Kind::Dispose, cur);
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void AnimationState::QueueSpan(const std::shared_ptr<TrackEntry>& e, double from, double to) {
    const bool inclusive = !e->spanStarted_;
    e->spanStarted_ = true;
    const AnimationData& a = *e->animation_;
    const double dur = a.duration;
    auto inSpan = [&](double t) { return (t > from || (inclusive && t == from)) && t <= to; };
    auto raise = [&](const EventKey& k) {
        Push(Kind::Event, e, skeleton::Event{k.name, k.time, k.intValue, k.floatValue, k.stringValue});
    };
    if (dur <= 0 || !e->loop) {
        for (auto& k : a.events) if (inSpan(k.time)) raise(k);
        if (!e->completedOnce_ && to >= dur && (from < dur || inclusive)) {
            e->completedOnce_ = true;
            Push(Kind::Complete, e);
        }
        return;
    }
    long k0 = static_cast<long>(std::floor(from / dur));
    long k1 = static_cast<long>(std::floor(to / dur));
    k1 = std::min(k1, k0 + kMaxLoopsPerUpdate);
    for (long k = std::max(0L, k0); k <= k1; ++k) {
        double base = k * dur;
        for (auto& key : a.events) if (inSpan(base + key.time)) raise(key);
        double end = base + dur;
        if (end > from && end <= to) Push(Kind::Complete, e);
    }
}

void AnimationState::Update(float delta) {
    double d0 = std::max(0.0f, delta) * timeScale;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        auto cur = tracks_[i];
        if (!cur) continue;
        double real = d0;  // seconds of state time left for this track
        if (cur->delay > 0) {
            double use = std::min<double>(real, cur->delay);
            cur->delay = static_cast<float>(cur->delay - use);
            real -= use;
            if (cur->delay > 0) continue;
        }
        for (;;) {
            double d = real * cur->timeScale;
            double from = cur->trackTime, to = from + d;
            cur->mixTime = static_cast<float>(std::min<double>(cur->mixTime + real, cur->mixDuration));
            auto nxt = cur->next_;
            if (nxt && to >= nxt->delay) {
                double cut = std::max<double>(from, nxt->delay);
                QueueSpan(cur, from, cut);
                cur->trackTime = static_cast<float>(cut);
                double left = cur->timeScale != 0 ? (to - cut) / cur->timeScale : 0;
                cur->next_.reset();
                Push(Kind::Interrupt, cur);
                Push(Kind::End, cur);
                Push(Kind::Dispose, cur);
                nxt->delay = 0;
                tracks_[i] = nxt;
                Push(Kind::Start, nxt);
                cur = nxt;
                real = left;
                continue;
            }
            QueueSpan(cur, from, to);
            cur->trackTime = static_cast<float>(to);
            break;
        }
    }
    Drain();
}

void AnimationState::Drain() {
    if (draining_) return;  // an outer pass picks up what listeners queue
    draining_ = true;
    for (size_t i = 0; i < queue_.size(); ++i) {
        Queued q = queue_[i];
        TrackEntry* e = q.entry.get();
        if (e->disposed_) continue;
        if (e->cancelled_ && (q.kind == Kind::Complete || q.kind == Kind::Event)) continue;
        switch (q.kind) {
            case Kind::Start: e->Start.Invoke(e); Start.Invoke(e); break;
            case Kind::Interrupt: e->Interrupt.Invoke(e); Interrupt.Invoke(e); break;
            case Kind::End: e->End.Invoke(e); End.Invoke(e); break;
            case Kind::Complete:
                e->NoteEnded(Outcome::Completed);
                e->Complete.Invoke(e);
                Complete.Invoke(e);
                break;
            case Kind::Event: e->Event.Invoke(e, q.ev); Event.Invoke(e, q.ev); break;
            case Kind::Dispose:
                e->NoteEnded(Outcome::Killed);
                e->Dispose.Invoke(e);
                Dispose.Invoke(e);
                e->disposed_ = true;
                e->ClearListeners();
                break;
        }
        if (queue_.empty()) break;  // ClearListeners ran inside a listener
    }
    queue_.clear();
    draining_ = false;
}

void AnimationState::ClearListeners() {
    Start.RemoveAllIncludingPersistent();
    Interrupt.RemoveAllIncludingPersistent();
    End.RemoveAllIncludingPersistent();
    Dispose.RemoveAllIncludingPersistent();
    Complete.RemoveAllIncludingPersistent();
    Event.RemoveAllIncludingPersistent();
    for (auto& q : queue_) q.entry->ClearListeners();
    for (auto& t : tracks_)
        for (auto e = t; e; e = e->next_) e->ClearListeners();
    queue_.clear();
}

}  // namespace engine::skeleton
