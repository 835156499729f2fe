#pragma once
#include <functional>
#include <vector>

namespace engine {

// Something that completes in a later frame (scene load, bundle load, web request).
// Awaitable from a routine: `co_await op;` with op a shared_ptr to it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    // Scene loads hold at 0.9 until this is true.
    bool allowSceneActivation = true;
    int priority = 0;
    // Listeners run once, when the operation completes.
    void OnCompleted(std::function<void(AsyncOperation&)> fn) {
        if (done_)
            fn(*this);
        else
            completed_.push_back(std::move(fn));
    }

    void SetProgress(float p) { progress_ = p; }
    void Complete() {
        if (done_) return;
        done_ = true;
        progress_ = 1.0f;
        auto list = std::move(completed_);
        completed_.clear();
        for (auto& f : list) f(*this);
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
