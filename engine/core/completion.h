#pragma once
// Awaitable completions: one shared record per thing that ends (a tween, a track entry, a
// sound, a fade, a popup), finished once by its owner and read by whoever awaits it.
//
//   engine::Routine Intro() {
//       co_await tween::Move(tr, {0, 2, 0}, 0.5f).Completion();
//       if (co_await entry->Completion() == engine::Outcome::Killed) co_return;
//   }
//
// The awaiting routine resumes through the routine scheduler (in the pass after the tween
// update, or the next frame's), never from inside the owner's own callback. A routine that
// is stopped meanwhile (its object deactivated or destroyed) simply never resumes: the record
// holds no reference to it.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/coroutine.h"

namespace engine {

// How an awaited thing ended: it ran to its end, or it was stopped, replaced or destroyed
// first.
enum class Outcome : uint8_t { Completed, Killed };

class CompletionState {
public:
    bool done() const { return done_; }
    Outcome outcome() const { return outcome_; }
    // The first finish counts; later ones change nothing.
    void Finish(Outcome o) {
        if (done_) return;
        done_ = true;
        outcome_ = o;
    }

private:
    bool done_ = false;
    Outcome outcome_ = Outcome::Killed;
};

// The awaiting side. `co_await c` yields the Outcome. An empty completion (nothing was
// started) is done at once, as killed.
class Completion {
public:
    Completion() = default;
    explicit Completion(std::shared_ptr<const CompletionState> s) : state_(std::move(s)) {}
    // A completion that is already over.
    static Completion Done(Outcome o);

    bool done() const { return !state_ || state_->done(); }
    // Killed until done.
    Outcome outcome() const { return state_ && state_->done() ? state_->outcome() : Outcome::Killed; }
    bool completed() const { return state_ && state_->done() && state_->outcome() == Outcome::Completed; }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(Routine::Handle h) const;
    Outcome await_resume() const noexcept { return state_ ? state_->outcome() : Outcome::Killed; }

private:
    std::shared_ptr<const CompletionState> state_;
};

// The owner's side. Copies share one record; when the last copy goes away unfinished, the
// record is finished as killed, so an owner that is destroyed never leaves a routine waiting
// forever.
class CompletionSource {
public:
    CompletionSource() : owner_(std::make_shared<Owner>()) {}

    engine::Completion completion() const { return engine::Completion(owner_->state); }
    bool done() const { return owner_->state->done(); }
    void Complete() const { owner_->state->Finish(Outcome::Completed); }
    void Kill() const { owner_->state->Finish(Outcome::Killed); }
    void Finish(Outcome o) const { owner_->state->Finish(o); }

private:
    struct Owner {
        std::shared_ptr<CompletionState> state = std::make_shared<CompletionState>();
        Owner() = default;
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        ~Owner() { state->Finish(Outcome::Killed); }
    };
    std::shared_ptr<Owner> owner_;
};

// Adapts an operation that reports its end through a callback: `start` is called at once with
// the callback to hand on. The completion is completed when that callback runs, and killed when
// every copy of it is dropped unrun (its tween killed, its listener removed).
//
//   co_await engine::CompletionFromCallback([&](auto done) { TidlowCommon::ObjectBounce(tr, done); });
template <typename Start>
Completion CompletionFromCallback(Start&& start) {
    CompletionSource source;
    Completion c = source.completion();
    start(std::function<void()>([source] { source.Complete(); }));
    return c;
}

}  // namespace engine
