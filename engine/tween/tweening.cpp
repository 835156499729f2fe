/*
 * Builds sequences and runs bulk operations on tweens, with a single shared Manager owning the
 * tweens, the time scale and the pools. Each Sequence edit first asks editable() for a core it may
 * change, then places an item on the timeline using two running values: duration, where the next
 * Append goes, and lastStart, where the next Join goes. Bulk calls by id, target or all pair a
 * predicate with an action and go through Each(), which returns how many tweens matched. Install()
 * must run once for the frame loop to drive Update and for a reset to reach the Manager.
 */
#include "engine/tween/tweening.h"

#include <algorithm>

#include "engine/core/systems.h"
#include "engine/core/time.h"

namespace engine::tween {

using detail::Manager;
using detail::TweenCore;

// ---------------------------------------------------------------- Sequence

detail::SequenceCore* Sequence::editable(const Tween* t, const char* op) const {
    // Returns null whenever the edit must not happen, so callers skip their block and still return
    // *this, which keeps a call chain going. A sequence that is no longer live gives null
    // silently; the other refusals log a warning.
    auto* s = static_cast<detail::SequenceCore*>(live());
    if (!s) return nullptr;
    // The timeline is fixed once the sequence has started or belongs to another sequence, because
    // its duration may already have been counted in the owner's.
    if (s->started || s->owner) {
        Debug::LogWarningFormat("tween: {} on a sequence that has already started is ignored", op);
        return nullptr;
    }
    // Intervals and callbacks pass no tween, so only the sequence itself is checked for them.
    if (!t) return s;
    if (!s->CanAdd(t->core())) {
        Debug::LogWarningFormat("tween: {} of a tween that is running, nested or killed is ignored", op);
        return nullptr;
    }
    return s;
}

// Starts the tween at the current end and moves the end past it. With duration 2, appending a 3 s
// tween puts it at 2, making duration 5 and lastStart 2; joining a 4 s tween then also starts at 2
// and stretches duration to 6.
Sequence Sequence::Append(Tween t) {
    if (auto* s = editable(&t, "Append")) {
        TweenCore* c = t.core();
        float at = s->duration;
        s->Add(c, at, false);
        s->duration = at + c->FullDuration();
        s->lastStart = at;
    }
    return *this;
}

// Leaves lastStart alone, so several joins in a row all start together. A joined tween shorter
// than what is already there does not change the duration.
Sequence Sequence::Join(Tween t) {
    if (auto* s = editable(&t, "Join")) {
        TweenCore* c = t.core();
        float at = s->lastStart;
        s->Add(c, at, false);
        s->duration = std::max(s->duration, at + c->FullDuration());
    }
    return *this;
}

// A negative time becomes 0. The insert point becomes lastStart, so a following Join runs beside
// the inserted tween, while a following Append still goes to the end of the whole sequence.
Sequence Sequence::Insert(float at, Tween t) {
    if (auto* s = editable(&t, "Insert")) {
        TweenCore* c = t.core();
        at = std::max(0.0f, at);
        s->Add(c, at, false);
        s->duration = std::max(s->duration, at + c->FullDuration());
        s->lastStart = at;
    }
    return *this;
}

// Existing items must move later by the new tween's full length before it is added at 0; shifting
// afterwards would move the new tween too. A following Join then starts at 0 with it.
Sequence Sequence::Prepend(Tween t) {
    if (auto* s = editable(&t, "Prepend")) {
        TweenCore* c = t.core();
        float len = c->FullDuration();
        s->Shift(len);
        s->Add(c, 0, true);
        s->duration += len;
        s->lastStart = 0;
    }
    return *this;
}

// Moves only the end. lastStart stays, so a Join after an interval still lines up with the last
// placed tween, not with the gap.
Sequence Sequence::AppendInterval(float sec) {
    if (auto* s = editable(nullptr, "AppendInterval")) s->duration += std::max(0.0f, sec);
    return *this;
}

// Everything moves later, including lastStart, so Join keeps pointing at the same tween: duration
// 5 and lastStart 2 become 6 and 3 for a 1 s interval.
Sequence Sequence::PrependInterval(float sec) {
    if (auto* s = editable(nullptr, "PrependInterval")) {
        sec = std::max(0.0f, sec);
        s->Shift(sec);
        s->duration += sec;
        s->lastStart += sec;
    }
    return *this;
}

// The callback takes no time: duration and lastStart are unchanged, so a tween appended next
// starts at the moment the callback is due.
Sequence Sequence::AppendCallback(std::function<void()> f) {
    if (auto* s = editable(nullptr, "AppendCallback")) {
        detail::SeqItem it;
        it.at = s->duration;
        it.callback = std::move(f);
        s->items.push_back(std::move(it));
    }
    return *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> f) {
    if (auto* s = editable(nullptr, "InsertCallback")) {
        detail::SeqItem it;
        it.at = std::max(0.0f, at);
        it.callback = std::move(f);
        // A callback placed beyond the end stretches the sequence to reach it; otherwise the
        // timeline would finish before its time came.
        s->duration = std::max(s->duration, it.at);
        s->items.push_back(std::move(it));
    }
    return *this;
}

// ---------------------------------------------------------------- Tweening

Sequence Tweening::NewSequence() { return Sequence(Manager::Get().NewSequence()); }

Tween Tweening::Empty(float duration) {
    detail::TweenerCore* t = Manager::Get().NewTweener();
    t->duration = duration < 0 ? 0 : duration;
    t->ease = Ease::Linear;
    return Tween(t);
}

// The wait is the duration of a tween that animates nothing, and fn is its step callback. A
// negative delay counts as 0.
Tween Tweening::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    detail::TweenerCore* t = Manager::Get().NewTweener();
    t->duration = delay < 0 ? 0 : delay;
    t->ease = Ease::Linear;
    t->independent = ignoreTimeScale;
    t->stepCall = std::move(fn);
    return Tween(t);
}

namespace {
template <typename Pred, typename Act>
int Each(Pred pred, Act act) {
    // Only tweens accepted by the predicate are touched and counted. The action may run user
    // callbacks.
    return Manager::Get().ForEach([&](TweenCore* t) {
        if (!pred(t)) return false;
        Manager::Get().Cool(t);
        act(t);
        return true;
    });
}
auto ById(const TweenId& id) {
    // Two empty ids compare equal, so without the empty check a call with an empty id would hit
    // every untagged tween. The id is held by reference, which is fine only while the pass runs
    // inside the caller's call.
    return [&id](TweenCore* t) { return !id.empty() && t->id == id; };
}
// The target is named by its life block, taken once: a callback run by the pass may destroy it.
auto ByTarget(const Object* o) {
    // A null object gives a false ref and so matches nothing, not even tweens that have no target.
    return [ref = Ref<Object>(const_cast<Object*>(o))](TweenCore* t) { return ref && t->target.SameAs(ref); };
}
auto Any() {
    return [](TweenCore*) { return true; };
}
auto KillAct(bool complete) {
    return [complete](TweenCore* t) { t->DoKill(complete); };
}
void CompleteAct(TweenCore* t) { t->DoComplete(); }
void PauseAct(TweenCore* t) { t->DoPause(); }
void PlayAct(TweenCore* t) { t->DoPlay(); }
void RewindAct(TweenCore* t) { t->DoRewind(true); }
void RestartAct(TweenCore* t) { t->DoRestart(true); }
}  // namespace

int Tweening::Kill(const TweenId& id, bool complete) { return Each(ById(id), KillAct(complete)); }
int Tweening::Complete(const TweenId& id) { return Each(ById(id), CompleteAct); }
int Tweening::Pause(const TweenId& id) { return Each(ById(id), PauseAct); }
int Tweening::Play(const TweenId& id) { return Each(ById(id), PlayAct); }
int Tweening::Rewind(const TweenId& id) { return Each(ById(id), RewindAct); }
int Tweening::Restart(const TweenId& id) { return Each(ById(id), RestartAct); }
bool Tweening::IsTweening(const TweenId& id) {
    // Paused and completed tweens do not count, even though they still carry the id.
    return Each([&](TweenCore* t) { return ById(id)(t) && t->playing && !t->complete; }, [](TweenCore*) {}) > 0;
}

int Tweening::KillTarget(const Object* o, bool complete) { return Each(ByTarget(o), KillAct(complete)); }
int Tweening::CompleteTarget(const Object* o) { return Each(ByTarget(o), CompleteAct); }
int Tweening::PauseTarget(const Object* o) { return Each(ByTarget(o), PauseAct); }
int Tweening::PlayTarget(const Object* o) { return Each(ByTarget(o), PlayAct); }
int Tweening::RewindTarget(const Object* o) { return Each(ByTarget(o), RewindAct); }
bool Tweening::IsTweeningTarget(const Object* o) {
    return Each([&](TweenCore* t) { return ByTarget(o)(t) && t->playing && !t->complete; }, [](TweenCore*) {}) > 0;
}

int Tweening::KillAll(bool complete) { return Each(Any(), KillAct(complete)); }
int Tweening::KillAll(bool complete, const std::vector<TweenId>& exceptIds) {
    return Each(
        [&](TweenCore* t) {
            // Unlike ById, there is no empty check: an empty id in the list spares the tweens that
            // have no id. An empty list spares nothing.
            for (const TweenId& id : exceptIds)
                if (t->id == id) return false;
            return true;
        },
        KillAct(complete));
}
int Tweening::CompleteAll() { return Each(Any(), CompleteAct); }
int Tweening::PauseAll() { return Each(Any(), PauseAct); }
int Tweening::PlayAll() { return Each(Any(), PlayAct); }
int Tweening::RewindAll() { return Each(Any(), RewindAct); }

void Tweening::SetCapacity(int tweeners, int sequences) { Manager::Get().SetCapacity(tweeners, sequences); }
int Tweening::tweenerCapacity() { return Manager::Get().tweenerCapacity(); }
int Tweening::sequenceCapacity() { return Manager::Get().sequenceCapacity(); }
int Tweening::ActiveCount() { return Manager::Get().activeCount(); }
// Negative scales become 0, so library time can stop but not run backwards.
void Tweening::SetTimeScale(float s) { Manager::Get().timeScale = s < 0 ? 0 : s; }
float Tweening::timeScale() { return Manager::Get().timeScale; }
void Tweening::Update(float scaledDelta, float unscaledDelta) { Manager::Get().Update(scaledDelta, unscaledDelta); }
void Tweening::Reset() { Manager::Get().Reset(); }

void Install() {
    // Both deltas are handed over because each tween follows either scaled or real time.
    Systems::Add(Phase::Tweens, "tween", [] { Tweening::Update(Time::deltaTime, Time::unscaledDeltaTime); });
    Systems::AddReset("tween", [] { Tweening::Reset(); });
}

}  // namespace engine::tween
