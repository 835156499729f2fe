#pragma once
// C++20 coroutines driven by the frame loop.
//
//   engine::Routine Blink(Ref<Image> img) {
//       co_await engine::WaitForSeconds{0.5f};
//       ...
//   }
//   StartCoroutine(Blink(image));
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/async_operation.h"

namespace engine {

class Behaviour;
class CompletionState;

namespace detail {
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

// Signal: an awaited completion (engine/core/completion.h); also the scheduler's pass right
// after the tween update, which resumes only those.
enum class WaitKind { None, NextFrame, Seconds, Realtime, FixedUpdate, EndOfFrame, Until, While, Async, Child, Signal };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int frame = 0;
    std::function<bool()> pred;
    std::shared_ptr<AsyncOperation> op;
    int child = 0;
    std::shared_ptr<const CompletionState> signal;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        bool done = false;
        int recordId = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
        template <typename T>
        requires(!detail::IsSharedPtr<std::remove_cvref_t<T>>::value) T && await_transform(T&& t) {
            return std::forward<T>(t);
        }
        // co_await an async operation (web request, scene load, bundle load).
        template <typename Op>
        requires std::is_base_of_v<AsyncOperation, Op>
        auto await_transform(const std::shared_ptr<Op>& op);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Routine() { destroy(); }
    Handle release() {
        auto h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a child; the parent resumes once it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void destroy() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    Handle h_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Handle to a started coroutine, for StopCoroutine; awaitable (waits until it ends).
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(int id) : id_(id) {}
    int id() const { return id_; }
    bool valid() const { return id_ != 0; }
    bool running() const;
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    int id_ = 0;
};

// Waits. Each sets the waiting state of the routine that awaits it.

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// g++ 12 destroys a lambda temporary inside a co_await expression twice, so a predicate that
// captures anything with a destructor (a Ref, a shared_ptr, a string) must be a named local:
//     engine::WaitUntil ready([ref] { return !ref || ref->done; });
//     co_await ready;
// Predicates capturing only pointers, references or numbers may be written in place.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForAsync {
    explicit WaitForAsync(std::shared_ptr<AsyncOperation> o) : op(std::move(o)) {}
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

template <typename Op>
requires std::is_base_of_v<AsyncOperation, Op>
auto Routine::promise_type::await_transform(const std::shared_ptr<Op>& op) {
    return WaitForAsync{std::static_pointer_cast<AsyncOperation>(op)};
}

}  // namespace engine
