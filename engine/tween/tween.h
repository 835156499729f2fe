#pragma once
// Handles to running tweens. A handle names one tween by pointer and generation: once the
// tween is killed and its slot reused, the handle reads as inactive and every call on it does
// nothing, so keeping handles around is always safe.
//
// Settings are chained:  Move(tr, {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f)
//                            .SetLoops(2, LoopType::Yoyo).OnComplete(fn);
// `->` works as well as `.`. Settings that shape the timeline (delay, loops, ease, relative,
// from) belong before the tween's first update; a tween inside a sequence keeps the
// settings it had when it was added.
//
//   SetEase(Ease [, param, period])  Back overshoot / Elastic amplitude and period
//   SetEase(AnimationCurve)          the curve over its key range is the ease
//   SetDelay(s)                      tweeners: once before the first loop; sequences: at the
//   SetDelay(s, everyLoop)           start of every loop (override with everyLoop)
//   SetLoops(n, LoopType)            n = -1 forever; Restart, Yoyo, Incremental
//   SetRelative(), From(relative)    end is an offset / the given value is the start,
//                                    applied at once
//   SetAutoKill(bool), SetUpdate(ignoreTimeScale), SetId(id), SetTarget(obj), SetSnapping()
//   OnStart OnPlay OnUpdate OnStepComplete OnComplete OnKill  (OnComplete runs before OnKill)
//   Play Pause Restart Rewind Complete Kill(complete) Goto(t, andPlay)
//   Elapsed(includeLoops) Duration(includeLoops) CompletedLoops IsActive IsPlaying IsComplete
//   Completion()                     awaitable end, see engine/core/completion.h
#include <functional>
#include <utility>

#include "engine/core/debug.h"
#include "engine/tween/tween_core.h"

namespace engine::tween {

class Tween;
class Sequence;

template <typename Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(detail::TweenCore* c) : core_(c), gen_(c ? c->gen : 0) {}

    Self* operator->() { return self(); }
    const Self* operator->() const { return static_cast<const Self*>(this); }

    // The tween, while this handle still names it (killed tweens stay readable until recycled).
    detail::TweenCore* core() const {
        if (!core_ || core_->gen != gen_ || !core_->inUse) return nullptr;
        detail::Manager::Get().Sync(core_);
        return core_;
    }
    bool IsActive() const {
        auto* c = core();
        return c && !c->killed;
    }
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const {
        auto* c = live();
        return c && c->playing && !c->complete && (!c->owner || c->Root()->playing);
    }
    bool IsComplete() const {
        auto* c = live();
        return c && c->complete;
    }
    bool IsStarted() const {
        auto* c = live();
        return c && c->started;
    }
    bool IsNested() const {
        auto* c = live();
        return c && c->owner;
    }
    float Elapsed(bool includeLoops = true) const {
        auto* c = live();
        return c ? c->Elapsed(includeLoops) : 0.0f;
    }
    // -1 with includeLoops for an endless tween.
    float Duration(bool includeLoops = true) const {
        auto* c = live();
        if (!c) return 0.0f;
        if (!includeLoops) return c->CycleDuration();
        int L = c->EffectiveLoops();
        return L < 0 ? -1.0f : c->CycleDuration() * static_cast<float>(L);
    }
    float Delay() const {
        auto* c = live();
        return c ? c->delay : 0.0f;
    }
    int Loops() const {
        auto* c = live();
        return c ? c->loops : 0;
    }
    int CompletedLoops() const {
        auto* c = live();
        return c ? c->loopIdx + (c->complete ? 1 : 0) : 0;
    }
    const TweenId& id() const {
        static const TweenId none;
        auto* c = live();
        return c ? c->id : none;
    }
    Object* target() const {
        auto* c = live();
        return c ? c->target.get() : nullptr;
    }
    bool SameAs(const TweenHandle& o) const { return core() && core() == o.core(); }

    // Awaitable end: `co_await t.Completion()` resumes once the tween completes
    // (Outcome::Completed) or is killed first, its target destroyed included (Outcome::Killed).
    // Asked again after a Restart, it waits for the next end. A handle that names no tween
    // any more is done at once, as killed.
    engine::Completion Completion() const {
        auto* c = core();
        if (!c) return engine::Completion::Done(Outcome::Killed);
        if (c->completion && (!c->completion->done() || c->killed || c->complete))
            return engine::Completion(c->completion);
        if (c->killed) return engine::Completion::Done(c->complete ? Outcome::Completed : Outcome::Killed);
        if (c->complete) return engine::Completion::Done(Outcome::Completed);
        c->completion = std::make_shared<CompletionState>();
        return engine::Completion(c->completion);
    }

    // Settings.
    Self SetEase(Ease e, float param = -1.0f, float period = 0.0f) {
        if (auto* c = edit()) {
            c->ease = e == Ease::Custom ? Ease::Unset : e;
            c->easeParam = param;
            c->easePeriod = period;
        }
        return *self();
    }
    Self SetEase(const AnimationCurve& curve) {
        if (auto* c = edit()) {
            c->curve.SetKeys(curve.keys());
            c->ease = Ease::Custom;
        }
        return *self();
    }
    Self SetDelay(float d) {
        if (auto* c = unlocked()) {
            c->delay = d < 0 ? 0 : d;
            if (!c->started) c->delayLeft = c->PreDelay();
        }
        return *self();
    }
    Self SetDelay(float d, bool everyLoop) {
        if (auto* c = unlocked()) c->delayEveryLoop = everyLoop;
        return SetDelay(d);
    }
    Self SetLoops(int n, LoopType type = LoopType::Restart) {
        if (auto* c = unlocked()) {
            c->loops = n;
            c->loopType = type;
        }
        return *self();
    }
    Self SetRelative(bool on = true) {
        if (auto* c = edit()) c->relative = on;
        return *self();
    }
    Self SetAutoKill(bool on = true) {
        if (auto* c = edit()) c->autoKill = on;
        return *self();
    }
    Self SetUpdate(bool ignoreTimeScale) {
        if (auto* c = edit()) c->independent = ignoreTimeScale;
        return *self();
    }
    Self SetId(TweenId id) {
        if (auto* c = edit()) c->id = std::move(id);
        return *self();
    }
    Self SetTarget(Object* o) {
        if (auto* c = edit()) {
            c->target = Ref<Object>(o);
            c->hasTarget = o != nullptr;
        }
        return *self();
    }

    // Callbacks.
    Self OnStart(std::function<void()> f) {
        if (auto* c = edit()) c->onStart = std::move(f);
        return *self();
    }
    Self OnPlay(std::function<void()> f) {
        if (auto* c = edit()) c->onPlay = std::move(f);
        return *self();
    }
    Self OnUpdate(std::function<void()> f) {
        if (auto* c = edit()) c->onUpdate = std::move(f);
        return *self();
    }
    Self OnStepComplete(std::function<void()> f) {
        if (auto* c = edit()) c->onStepComplete = std::move(f);
        return *self();
    }
    Self OnComplete(std::function<void()> f) {
        if (auto* c = edit()) c->onComplete = std::move(f);
        return *self();
    }
    Self OnKill(std::function<void()> f) {
        if (auto* c = edit()) c->onKill = std::move(f);
        return *self();
    }

    // Control (a tween inside a sequence is controlled through its sequence).
    Self Play() {
        if (auto* c = edit()) c->DoPlay();
        return *self();
    }
    Self Pause() {
        if (auto* c = edit()) c->DoPause();
        return *self();
    }
    Self TogglePause() {
        if (auto* c = edit()) {
            if (c->playing)
                c->DoPause();
            else
                c->DoPlay();
        }
        return *self();
    }
    Self Restart(bool includeDelay = true) {
        if (auto* c = edit()) c->DoRestart(includeDelay);
        Settle();
        return *self();
    }
    // Values back to where the tween began; the tween stays, paused.
    Self Rewind(bool includeDelay = true) {
        if (auto* c = edit()) c->DoRewind(includeDelay);
        Settle();
        return *self();
    }
    // To the end at once, with its callbacks; endless tweens cannot complete.
    void Complete() {
        if (auto* c = edit()) c->DoComplete();
        Settle();
    }
    void Kill(bool complete = false) {
        if (auto* c = edit()) c->DoKill(complete);
        Settle();
    }
    // To time t (loops included, the one-time delay not), without callbacks on the way.
    Self Goto(float t, bool andPlay = false) {
        if (auto* c = edit()) c->DoGoto(t, andPlay);
        Settle();
        return *self();
    }

protected:
    Self* self() { return static_cast<Self*>(this); }
    detail::TweenCore* live() const {
        auto* c = core();
        return c && !c->killed ? c : nullptr;
    }
    // For a change: the tween leaves the manager's hot table first.
    detail::TweenCore* edit() const {
        auto* c = live();
        if (c) detail::Manager::Get().Cool(c);
        return c;
    }
    detail::TweenCore* unlocked() const {
        auto* c = edit();
        if (c && c->owner) {
            Debug::LogWarning("tween: the timeline of a tween inside a sequence is fixed when it is added");
            return nullptr;
        }
        return c;
    }
    static void Settle() { detail::Manager::Get().CompactIfIdle(); }

    detail::TweenCore* core_ = nullptr;
    uint32_t gen_ = 0;
};

// Handle to a tweener, a delayed call or (converted) a sequence.
class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle<Tween>::TweenHandle;
    template <typename S>
    Tween(const TweenHandle<S>& o) : TweenHandle<Tween>(o.core()) {}

    // Tweeners: the given end value becomes the start, applied at once; the current value
    // becomes the end (relative: the start is current + given).
    Tween From(bool relative = false) {
        auto* c = edit();
        if (c && !c->isSequence) static_cast<detail::TweenerCore*>(c)->ApplyFrom(relative);
        return *this;
    }
    // Rounds every value component to a whole number.
    Tween SetSnapping(bool on = true) {
        auto* c = edit();
        if (c && !c->isSequence) static_cast<detail::TweenerCore*>(c)->snapping = on;
        return *this;
    }
};

// Handle to a sequence: a timeline of tweens, intervals and callbacks. Parts are added
// before the sequence's first update; a tween added to a sequence is owned by it.
class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle<Sequence>::TweenHandle;

    Sequence Append(Tween t);
    Sequence Join(Tween t);  // at the start of the last added tween
    Sequence Insert(float at, Tween t);
    Sequence Prepend(Tween t);  // everything else moves later by its length
    Sequence AppendInterval(float s);
    Sequence PrependInterval(float s);
    Sequence AppendCallback(std::function<void()> f);
    Sequence InsertCallback(float at, std::function<void()> f);

private:
    detail::SequenceCore* editable(const Tween* t, const char* op) const;
};

}  // namespace engine::tween
