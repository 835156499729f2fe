/*
 * Plays animations on numbered tracks, blends them into a skeleton's bones and slots, and reports
 * their course to listeners. Each used track has a current entry, with later ones waiting behind
 * it on the next_ chain. Set, Add and Update only queue events; Drain delivers them at the end of
 * Update. Apply writes the pose from the entries without advancing them, so it belongs after
 * Update. Entries hold plain pointers to animations in data_ or to empty_, which are valid only
 * while their owner lives.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/skeleton/skeleton.h"

namespace engine::skeleton {

namespace {
// A pathological entry (tiny duration, huge step) must not flood the queue.
constexpr long kMaxLoopsPerUpdate = 1000;
}  // namespace

bool TrackEntry::isEmptyAnimation() const { return animation_->name == AnimationState::kEmptyAnimationName; }

float TrackEntry::AnimationTime() const {
    float d = animation_->duration;
    if (d <= 0) return 0;
    // Looping wraps: with a duration of 2, a track time of 5 gives 1, and exactly 2 gives 0 again.
    // The earlier return keeps fmod from a zero divisor, which would give NaN.
    if (loop) return std::fmod(std::max(0.0f, trackTime), d);
    return std::min(trackTime, d);
}

// The new animation's share of the blend: 0.1 s into a mix of 0.4 s gives 0.25. With nothing to
// blend from, or no mix time, the new animation counts in full at once.
float TrackEntry::MixAlpha() const {
    if (!from_.animation || mixDuration <= 0) return 1;
    return std::clamp(mixTime / mixDuration, 0.0f, 1.0f);
}

// The entry's time rule applied to the copied state. A null animation gives 0, since Apply calls
// this even when no mix is running.
float TrackEntry::From::AnimationTime() const {
    float d = animation ? animation->duration : 0;
    if (d <= 0) return 0;
    if (loop) return std::fmod(std::max(0.0f, trackTime), d);
    return std::min(trackTime, d);
}

// Repeated calls share one state. If the first call comes after disposal, the answer is built at
// once from completedOnce_, as no later event would finish a new state.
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
    // Waiting entries are reachable only through next_, so the chain is walked for their
    // completions to end as well.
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

// Also grows tracks_ to cover the track, so Set and Add can index it right afterwards. The caller
// must have checked the range first.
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

// Waiting entries have not played, so they get a Dispose without an End. Each link is read before
// it is cut, and cutting it stops a disposed entry from keeping the rest of the chain alive.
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

// The new entry blends from the old one's pose while its mix time runs (none when its mix
// duration stays 0).
void AnimationState::StartMix(const std::shared_ptr<TrackEntry>& from, const std::shared_ptr<TrackEntry>& to) {
    // An entry still in its delay has not been shown, so there is no pose to blend from. Otherwise
    // its state is copied, which lets the mix outlive the old entry's disposal. If the old entry
    // was itself in a mix, only its own animation is taken over.
    if (!from || from->delay > 0) return;
    to->from_ = {from->animation_, from->trackTime, from->timeScale, from->loop};
    to->mixTime = 0;
}

// Pairs have a direction: a duration from walk to run says nothing about run to walk. Entries
// already made keep the mix duration they were given in Set or Add.
void AnimationState::SetMix(const std::string& from, const std::string& to, float duration) {
    const AnimationData* a = data_->FindAnimation(from);
    const AnimationData* b = data_->FindAnimation(to);
    if (!a || !b) {
        Debug::LogWarning("AnimationState.SetMix: no animation \"" + (a ? to : from) + "\" in \"" + data_->name + "\"");
        return;
    }
    for (auto& m : mixes_)
        if (m.first.first == a && m.first.second == b) {
            m.second = duration;
            return;
        }
    mixes_.push_back({{a, b}, duration});
}

float AnimationState::GetMix(const AnimationData* from, const AnimationData* to) const {
    // Compares addresses. empty_ is not part of the data, so a change to or from it takes
    // defaultMix.
    for (auto& m : mixes_)
        if (m.first.first == from && m.first.second == to) return m.second;
    return defaultMix;
}

// NewEntry goes first because it makes tracks_[track] exist. The old entry's closing events are
// queued before the new Start, so listeners hear Interrupt, End and Dispose, then Start.
std::shared_ptr<TrackEntry> AnimationState::Set(int track, const AnimationData* anim, bool loop) {
    auto entry = NewEntry(track, anim, loop);
    if (auto cur = tracks_[track]) {
        entry->mixDuration = GetMix(cur->animation_, anim);
        StartMix(cur, entry);
        Retire(cur, true);
    }
    tracks_[track] = entry;
    Push(Kind::Start, entry);
    return entry;
}

// The delay means two things. On an idle track it is a countdown that Update runs down; behind
// another entry it is the track time of that entry at which this one takes over.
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
    entry->mixDuration = GetMix(last->animation_, anim);
    // Zero or less counts back from the end of the last entry: after a 2 s animation without loop,
    // -0.3 gives a hand-over at 1.7. A looping one ends at its next loop boundary, so duration 2
    // and track time 5 give 2 * (1 + 2) = 6.
    if (delay <= 0) {
        float d = last->animation_->duration;
        float end;
        if (d <= 0)
            end = last->trackTime;
        else if (last->loop)
            end = d * (1.0f + std::floor(last->trackTime / d));
        else
            end = std::max(d, last->trackTime);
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
    // Replaces the mix duration Set took from the table; this is early enough, as the value is
    // first read in Update or Apply. The empty animation has no keys, so the old pose eases out to
    // the base.
    e->mixDuration = mixDuration;
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!CheckTrack(track)) return nullptr;
    auto e = Add(track, &empty_, false, delay);
    e->mixDuration = mixDuration;
    return e;
}

// Queues no Interrupt and starts no mix. On the next Apply, whatever no other track keys goes back
// to the setup pose.
void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    auto cur = tracks_[track];
    if (!cur) return;
    Retire(cur, false);
    tracks_[track].reset();
}

// Dispose has to be queued last, because Drain skips anything that follows it for the same entry.
// The waiting chain is disposed ahead of the entry's own closing events.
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

// A span excludes from and includes to, so a key on the border of two updates is raised once. The
// first span includes from as well; without that, a key at time 0 would be missed.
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
        for (auto& k : a.events)
            if (inSpan(k.time)) raise(k);
        // Happens once per entry. The inclusive case covers a first span that already starts at or
        // past the end, as with a zero-length animation.
        if (!e->completedOnce_ && to >= dur && (from < dur || inclusive)) {
            e->completedOnce_ = true;
            Push(Kind::Complete, e);
        }
        return;
    }
    long k0 = static_cast<long>(std::floor(from / dur));
    long k1 = static_cast<long>(std::floor(to / dur));
    k1 = std::min(k1, k0 + kMaxLoopsPerUpdate);
    // With duration 2 and a span from 1.5 to 4.5, k runs from 0 to 2: a key at 0.5 is raised for
    // 2.5 and 4.5, and Complete for 2 and 4, all in time order.
    for (long k = std::max(0L, k0); k <= k1; ++k) {
        double base = k * dur;
        for (auto& key : a.events)
            if (inSpan(base + key.time)) raise(key);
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
            // A delay of 0.3 against a step of 0.5 leaves 0.2 s to play in this same update.
            double use = std::min<double>(real, cur->delay);
            cur->delay = static_cast<float>(cur->delay - use);
            real -= use;
            if (cur->delay > 0) continue;
        }
        // One pass per entry: time left after a hand-over goes to the next entry, so several short
        // ones can go by in a single update.
        for (;;) {
            double d = real * cur->timeScale;
            double from = cur->trackTime, to = from + d;
            // The mix runs on state time, whatever the entry's own timeScale, while the old
            // animation moves on at its own speed. Dropping from_ at the end of the mix is what
            // ends the blend in Apply.
            cur->mixTime = static_cast<float>(std::min<double>(cur->mixTime + real, cur->mixDuration));
            if (cur->from_.animation) {
                cur->from_.trackTime += static_cast<float>(real * cur->from_.timeScale);
                if (cur->mixTime >= cur->mixDuration) cur->from_ = {};
            }
            auto nxt = cur->next_;
            if (nxt && to >= nxt->delay) {
                // If the track time is already past the delay, the cut stays at from, so the span
                // does not run backwards.
                double cut = std::max<double>(from, nxt->delay);
                QueueSpan(cur, from, cut);
                cur->trackTime = static_cast<float>(cut);
                // Turns unused track time back into state seconds: 0.2 s at speed 2 moves 1.8 to
                // 2.2, and a hand-over at 2 leaves (2.2 - 2) / 2 = 0.1 s.
                double left = cur->timeScale != 0 ? (to - cut) / cur->timeScale : 0;
                // Retire would not do here: it disposes the waiting chain, and that chain is about
                // to play. So nxt is unlinked and the closing events are queued directly.
                cur->next_.reset();
                Push(Kind::Interrupt, cur);
                Push(Kind::End, cur);
                Push(Kind::Dispose, cur);
                // The delay has served as a track time of the old entry. Left positive, it would
                // be counted down again by Update, and Apply would skip the entry.
                nxt->delay = 0;
                StartMix(cur, nxt);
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
    // Listeners may queue more events, so the size is read afresh each time and the additions go
    // out in this pass. The event is copied because a push can move the queue's storage and
    // ClearListeners can empty it; the copy also keeps the entry alive.
    for (size_t i = 0; i < queue_.size(); ++i) {
        Queued q = queue_[i];
        TrackEntry* e = q.entry.get();
        if (e->disposed_) continue;
        // A cancelled entry loses just its pending Complete and Event calls. Interrupt, End and
        // Dispose still go out, so listeners see it close.
        if (e->cancelled_ && (q.kind == Kind::Complete || q.kind == Kind::Event)) continue;
        switch (q.kind) {
            case Kind::Start:
                e->Start.Invoke(e);
                Start.Invoke(e);
                break;
            case Kind::Interrupt:
                e->Interrupt.Invoke(e);
                Interrupt.Invoke(e);
                break;
            case Kind::End:
                e->End.Invoke(e);
                End.Invoke(e);
                break;
            case Kind::Complete:
                e->NoteEnded(Outcome::Completed);
                e->Complete.Invoke(e);
                Complete.Invoke(e);
                break;
            case Kind::Event:
                e->Event.Invoke(e, q.ev);
                Event.Invoke(e, q.ev);
                break;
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

namespace {

constexpr uint8_t kTranslate = 1, kRotate = 2, kScale = 4;  // bone bits
constexpr uint8_t kAttachment = 1, kColor = 2;              // slot bits

// The index of the last key at or before t, -1 before the first.
template <typename V>
int KeyAt(const std::vector<Key<V>>& keys, float t) {
    // Keys must be sorted by time, as the scan stops at the first later one. Among keys of equal
    // time the last wins.
    int i = -1;
    while (i + 1 < static_cast<int>(keys.size()) && keys[i + 1].time <= t) ++i;
    return i;
}

// Needs at least one key, which callers check. Times outside the keys hold the first or last
// value, and a stepped key holds until the next. Between 10 at 1 s and 20 at 3 s, linear blending
// gives 12.5 at 1.5 s.
template <typename V, typename L>
V Sample(const std::vector<Key<V>>& keys, float t, L lerp) {
    int i = KeyAt(keys, t);
    if (i < 0) return keys.front().value;
    const Key<V>& k = keys[i];
    if (k.stepped || i + 1 >= static_cast<int>(keys.size())) return k.value;
    const Key<V>& n = keys[i + 1];
    float span = n.time - k.time;
    return span > 0 ? lerp(k.value, n.value, (t - k.time) / span) : n.value;
}

float LerpF(float a, float b, float t) { return a + (b - a) * t; }

const BoneTimeline* FindBoneTimeline(const AnimationData* a, int bone) {
    if (!a) return nullptr;
    for (auto& bt : a->bones)
        if (bt.bone == bone) return &bt;
    return nullptr;
}
const SlotTimeline* FindSlotTimeline(const AnimationData* a, int slot) {
    if (!a) return nullptr;
    for (auto& st : a->slots)
        if (st.slot == slot) return &st;
    return nullptr;
}

// The attachment name a slot timeline gives at t: before its first key, the setup one.
std::string AttachmentAt(const SlotTimeline& st, float t, const SlotData& setup) {
    int i = KeyAt(st.attachment, t);
    return i < 0 ? setup.attachment : st.attachment[i].value;
}

const std::vector<int>* DrawOrderAt(const AnimationData& a, float t) {
    const DrawOrderKey* k = nullptr;
    for (auto& key : a.drawOrder)
        if (key.time <= t) k = &key;
    return k ? &k->order : nullptr;  // empty: the setup order
}

void ShowAttachment(Skeleton& sk, Slot& slot, int index, const std::string& name) {
    const RegionAttachment* cur = slot.attachment();
    if (name.empty()) {
        if (cur) slot.SetAttachment(nullptr);
        return;
    }
    if (cur && cur->name == name) return;  // keeps a copy the game changed
    slot.SetAttachment(sk.GetAttachment(index, name));
}

}  // namespace

void AnimationState::Apply(Skeleton& sk) {
    // Timelines name bones and slots by index, so with other data they would reach the wrong ones
    // or run past the end.
    if (&sk.data() != data_.get()) {
        Debug::LogWarning("AnimationState.Apply: the skeleton is not of \"" + data_->name + "\"");
        return;
    }
    const size_t nb = sk.bones().size(), ns = sk.slots().size();
    // Kept between calls so steady play allocates nothing.
    std::vector<uint8_t>& bonesNow = bonesNow_;
    std::vector<uint8_t>& slotsNow = slotsNow_;
    bonesNow.assign(nb, 0);
    slotsNow.assign(ns, 0);
    bool drawNow = false;
    auto mark = [&](const AnimationData* a) {
        if (!a) return;
        for (auto& bt : a->bones)
            bonesNow[bt.bone] |= (bt.translate.empty() ? 0 : kTranslate) | (bt.rotate.empty() ? 0 : kRotate) |
                                 (bt.scale.empty() ? 0 : kScale);
        for (auto& st : a->slots)
            slotsNow[st.slot] |= (st.attachment.empty() ? 0 : kAttachment) | (st.color.empty() ? 0 : kColor);
        if (!a->drawOrder.empty()) drawNow = true;
    };
    for (auto& e : tracks_) {
        // The blending loop below skips the same entries. The two tests must agree, or a property
        // could be marked as keyed without being written.
        if (!e || e->delay > 0) continue;
        mark(e->animation_);
        mark(e->from_.animation);
    }
    // What no animation keys any more goes back to the setup pose.
    bonesKeyed_.resize(nb, 0);
    slotsKeyed_.resize(ns, 0);
    for (size_t i = 0; i < nb; ++i) {
        // Bits keyed at the last Apply but not now. Translate and rotate before (3) and translate
        // now (1) leave 3 & ~1 = 2, so just the rotation is reset.
        uint8_t lost = bonesKeyed_[i] & ~bonesNow[i];
        Bone& b = sk.bones()[i];
        const BoneData& bd = b.data();
        if (lost & kTranslate) b.x = bd.x, b.y = bd.y;
        if (lost & kRotate) b.rotation = bd.rotation;
        if (lost & kScale) b.scaleX = bd.scaleX, b.scaleY = bd.scaleY;
        bonesKeyed_[i] = bonesNow[i];
    }
    for (size_t i = 0; i < ns; ++i) {
        uint8_t lost = slotsKeyed_[i] & ~slotsNow[i];
        Slot& sl = sk.slots()[i];
        if (lost & kAttachment) ShowAttachment(sk, sl, static_cast<int>(i), sl.data().attachment);
        if (lost & kColor) sl.color = sl.data().color;
        slotsKeyed_[i] = slotsNow[i];
    }
    auto setupOrder = [&] {
        auto& order = sk.drawOrder();
        order.clear();
        for (auto& sl : sk.slots()) order.push_back(&sl);
    };
    // Done only in the call where keying stops, so an order the game sets afterwards is left
    // alone.
    if (drawOrderKeyed_ && !drawNow) setupOrder();
    drawOrderKeyed_ = drawNow;

    bool first = true;
    for (auto& e : tracks_) {
        if (!e || e->delay > 0) continue;
        const float w = std::clamp(e->alpha, 0.0f, 1.0f);
        const float mix = e->MixAlpha();
        const AnimationData* to = e->animation_;
        const AnimationData* fr = mix < 1 ? e->from_.animation : nullptr;
        const float tt = e->AnimationTime(), ft = e->from_.AnimationTime();
        // The first playing track blends over the setup pose, which gives it a fresh base on each
        // call; later tracks blend over the values the skeleton holds at that point.
        const bool setupBase = first;
        first = false;

        for (size_t bi = 0; bi < nb; ++bi) {
            const BoneTimeline* tb = FindBoneTimeline(to, static_cast<int>(bi));
            const BoneTimeline* fb = FindBoneTimeline(fr, static_cast<int>(bi));
            if (!tb && !fb) continue;
            Bone& b = sk.bones()[bi];
            const BoneData& bd = b.data();
            // Each property: from the old pose to the new one by the mix, over the base by the weight.
            auto blend = [&](auto base, auto setup, const auto* toKeys, const auto* frKeys, auto absolute, auto lerp) {
                // Bone keys are relative to the setup pose: a translate key of 3 on a setup x of 5
                // gives 8, and a scale key of 1.5 on a setup scale of 2 gives 3. A side without
                // keys stands at the base, so a property only the old animation keys fades out to
                // it.
                auto toV = toKeys && !toKeys->empty() ? absolute(setup, Sample(*toKeys, tt, lerp)) : base;
                auto frV = frKeys && !frKeys->empty() ? absolute(setup, Sample(*frKeys, ft, lerp)) : base;
                // With base 0, old value 10, new value 20 and mix 0.25 the inner blend gives 12.5;
                // a weight of 0.5 then brings it to 6.25.
                return lerp(base, fr ? lerp(frV, toV, mix) : toV, w);
            };
            auto keyed = [](const auto* t, const auto* f) { return (t && !t->empty()) || (f && !f->empty()); };
            auto lerp2 = [](Vector2 a, Vector2 c, float t) { return Vector2::LerpUnclamped(a, c, t); };
            auto add2 = [](Vector2 s0, Vector2 v) { return s0 + v; };
            auto mul2 = [](Vector2 s0, Vector2 v) { return Vector2{s0.x * v.x, s0.y * v.y}; };
            if (keyed(tb ? &tb->translate : nullptr, fb ? &fb->translate : nullptr)) {
                Vector2 base = setupBase ? Vector2{bd.x, bd.y} : Vector2{b.x, b.y};
                Vector2 v = blend(base, Vector2{bd.x, bd.y}, tb ? &tb->translate : nullptr,
                                  fb ? &fb->translate : nullptr, add2, lerp2);
                b.x = v.x, b.y = v.y;
            }
            if (keyed(tb ? &tb->rotate : nullptr, fb ? &fb->rotate : nullptr)) {
                float base = setupBase ? bd.rotation : b.rotation;
                b.rotation = blend(
                    base, bd.rotation, tb ? &tb->rotate : nullptr, fb ? &fb->rotate : nullptr,
                    [](float s0, float v) { return s0 + v; }, LerpF);
            }
            if (keyed(tb ? &tb->scale : nullptr, fb ? &fb->scale : nullptr)) {
                Vector2 base = setupBase ? Vector2{bd.scaleX, bd.scaleY} : Vector2{b.scaleX, b.scaleY};
                Vector2 v = blend(base, Vector2{bd.scaleX, bd.scaleY}, tb ? &tb->scale : nullptr,
                                  fb ? &fb->scale : nullptr, mul2, lerp2);
                b.scaleX = v.x, b.scaleY = v.y;
            }
        }
        for (size_t si = 0; si < ns; ++si) {
            const SlotTimeline* ts = FindSlotTimeline(to, static_cast<int>(si));
            const SlotTimeline* fs = FindSlotTimeline(fr, static_cast<int>(si));
            if (!ts && !fs) continue;
            Slot& sl = sk.slots()[si];
            const SlotData& sd = sl.data();
            const bool toCol = ts && !ts->color.empty(), frCol = fs && !fs->color.empty();
            if (toCol || frCol) {
                auto lerpC = [](Color a, Color c, float t) { return Color::LerpUnclamped(a, c, t); };
                Color base = setupBase ? sd.color : sl.color;
                // Colour keys hold the final colour, not an offset from the setup one as bone keys
                // do.
                Color toV = toCol ? Sample(ts->color, tt, lerpC) : base;
                Color frV = frCol ? Sample(fs->color, ft, lerpC) : base;
                sl.color = lerpC(base, fr ? lerpC(frV, toV, mix) : toV, w);
            }
            const bool toAtt = ts && !ts->attachment.empty(), frAtt = fs && !fs->attachment.empty();
            // Names cannot be blended, so any weight above zero applies them in full. An
            // attachment keyed by the new animation shows from the start of the mix; the half-way
            // rule matters only where the old animation alone keys the slot.
            if (w > 0 && (toAtt || frAtt)) {
                // Attachments switch at once: the old animation's hold until half the mix.
                if (toAtt)
                    ShowAttachment(sk, sl, static_cast<int>(si), AttachmentAt(*ts, tt, sd));
                else if (mix < 0.5f)
                    ShowAttachment(sk, sl, static_cast<int>(si), AttachmentAt(*fs, ft, sd));
                else if (setupBase)
                    ShowAttachment(sk, sl, static_cast<int>(si), sd.attachment);
            }
        }
        // The draw order switches by the same rule: the new animation's keys win at once, and the
        // old one's count only below half the mix.
        const AnimationData* orderFrom = !to->drawOrder.empty()                         ? to
                                         : (fr && !fr->drawOrder.empty() && mix < 0.5f) ? fr
                                                                                        : nullptr;
        if (w > 0 && orderFrom) {
            const std::vector<int>* order = DrawOrderAt(*orderFrom, orderFrom == to ? tt : ft);
            if (!order || order->empty()) {
                setupOrder();
            } else {
                auto& out = sk.drawOrder();
                out.clear();
                for (int idx : *order) out.push_back(&sk.slots()[idx]);
            }
        } else if (w > 0 && setupBase && fr && !fr->drawOrder.empty()) {
            // Reached when just the old animation keys the order and the mix is at half or more,
            // while from_ still marks the order as keyed, so the reset further up has not run.
            setupOrder();
        }
    }
}

bool AnimationState::PoseAt(Skeleton& sk, const std::string& animation, float time) {
    // Poses through a temporary state made from the skeleton's own data, as Apply demands. That
    // state remembers no earlier keys, so bones and slots this animation does not key keep their
    // values. The track time is set directly and Update is not called, so no events go out. A time
    // past the end gives the last pose; an unknown name returns false and leaves the skeleton as
    // it was.
    AnimationState st(sk.dataPtr());
    auto e = st.SetAnimation(0, animation, false);
    if (!e) return false;
    e->trackTime = std::max(0.0f, time);
    st.Apply(sk);
    st.ClearListeners();
    return true;
}

void AnimationState::ClearListeners() {
    Start.RemoveAllIncludingPersistent();
    Interrupt.RemoveAllIncludingPersistent();
    End.RemoveAllIncludingPersistent();
    Dispose.RemoveAllIncludingPersistent();
    Complete.RemoveAllIncludingPersistent();
    Event.RemoveAllIncludingPersistent();
    // Retired entries are no longer on a track, so they are reached through the queue, and this
    // has to come before the queue is emptied.
    for (auto& q : queue_) q.entry->ClearListeners();
    for (auto& t : tracks_)
        for (auto e = t; e; e = e->next_) e->ClearListeners();
    queue_.clear();
}

}  // namespace engine::skeleton
