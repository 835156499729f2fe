/*
 * Starts coroutines on a bare behaviour, moves engine time forward through the harness, and checks
 * when the routines resume and what ends them. Routines report through pointers to test locals, so
 * those locals must outlive the last resume. A body runs inside StartCoroutine up to its first
 * wait; everything after that needs h.Step or h.RunFor. The handle from StartCoroutine or Invoke
 * is what StopCoroutine takes.
 */
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/testing/harness.h"

namespace {
using engine::GameObject;

class Host : public engine::Behaviour {};

class CoroutineTest : public engine::testing::EngineTest {
protected:
    // Built after the EngineTest base is constructed, and anew for each test, so no routine
    // carries over on this owner from one test to the next.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

engine::Routine WaitThenMark(float s, double* when) {
    co_await engine::WaitForSeconds{s};
    *when = engine::Time::unscaledTime;
}

TEST_F(CoroutineTest, ScaledWaitsFollowTimeScaleRealtimeWaitsDoNot) {
    struct Case {
        float scale;
        double scaledDone;
    };
    // A scaled wait of 1 s lasts 1 / scale seconds of unscaled time: 2 s at 0.5 and 0.5 s at 2.
    // The realtime wait stays at 1 s in all three cases.
    for (Case c : {Case{0.5f, 2.0}, Case{2.0f, 0.5}, Case{1.0f, 1.0}}) {
        SCOPED_TRACE(c.scale);
        engine::Time::timeScale = c.scale;
        double scaled = -1, real = -1;
        double start = engine::Time::unscaledTime;
        host->StartCoroutine(WaitThenMark(1.0f, &scaled));
        // The lambda takes its pointer as a parameter because parameters are copied into the
        // coroutine frame. A capture would live in the closure, a temporary that is gone by the
        // time the routine resumes.
        host->StartCoroutine([](double* w) -> engine::Routine {
            co_await engine::WaitForSecondsRealtime{1.0f};
            *w = engine::Time::unscaledTime;
        }(&real));
        h.RunFor(3);
        // A wait can end only on a frame, so the tolerance is one and a half frames at 60 per
        // second, or 0.025 s.
        EXPECT_NEAR(scaled - start, c.scaledDone, 1.5 / 60);
        EXPECT_NEAR(real - start, 1.0, 1.5 / 60);
    }
}

TEST_F(CoroutineTest, RunsAtOnceToFirstWaitAndResumesAfterUpdate) {
    std::vector<int> steps;
    host->StartCoroutine([](std::vector<int>* s) -> engine::Routine {
        s->push_back(engine::Time::frameCount);
        co_await engine::NextFrame{};
        s->push_back(engine::Time::frameCount);
        co_await engine::WaitUntil{[] { return engine::Time::frameCount >= 5; }};
        s->push_back(engine::Time::frameCount);
    }(&steps));
    // No frame has been stepped yet, so this entry shows the body ran inside StartCoroutine, at
    // frame 0.
    EXPECT_EQ(steps, (std::vector<int>{0}));
    h.Step(6);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 5}));
}

TEST_F(CoroutineTest, NestedRoutinesAndStopping) {
    std::vector<std::string> log;
    auto child = [](std::vector<std::string>* l) -> engine::Routine {
        l->push_back("child start");
        co_await engine::WaitForSeconds{0.5f};
        l->push_back("child end");
    };
    // Copies `child` into the closure. `parent` is a named local that outlives both runs, so the
    // capture is still there when the body uses it.
    auto parent = [child](std::vector<std::string>* l) -> engine::Routine {
        co_await child(l);
        l->push_back("parent after child");
    };
    host->StartCoroutine(parent(&log));
    h.RunFor(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent after child"}));

    log.clear();
    auto c = host->StartCoroutine(parent(&log));
    // The child's first line was already logged by StartCoroutine. Stopping the outer routine also
    // drops the child it awaits, so neither later line appears.
    host->StopCoroutine(c);
    h.RunFor(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
}

TEST_F(CoroutineTest, DieWithDeactivationOrDestructionButNotWithDisable) {
    int ticks = 0;
    auto ticker = [](int* t) -> engine::Routine {
        for (;;) {
            co_await engine::NextFrame{};
            ++*t;
        }
    };
    host->StartCoroutine(ticker(&ticks));
    host->SetEnabled(false);
    h.Step(3);
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(false);
    h.Step(3);
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(true);
    // Reactivating the object does not revive the old ticker. Two frames take the count from 3 to
    // 5; with both tickers running it would reach 7.
    EXPECT_TRUE(host->StartCoroutine(ticker(&ticks)).valid());
    h.Step(2);
    EXPECT_EQ(ticks, 5);
    engine::Object::Destroy(host->gameObject());
    h.Step(3);
    EXPECT_EQ(ticks, 6);  // the frame of the destroy still ran it
    // Starting on an inactive object is refused with a warning.
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    EXPECT_FALSE(off->AddComponent<Host>()->StartCoroutine(ticker(&ticks)).valid());
    EXPECT_FALSE(h.Logs(engine::LogType::Warning).empty());
}

TEST_F(CoroutineTest, StopFromInsideItselfIsSafe) {
    int after = 0;
    engine::Coroutine self;
    self = host->StartCoroutine([](Host* hst, engine::Coroutine* me, int* a) -> engine::Routine {
        // This wait lets StartCoroutine return and fill `self` before the body reads it through
        // `me`.
        co_await engine::NextFrame{};
        hst->StopCoroutine(*me);
        co_await engine::NextFrame{};
        ++*a;
    }(host, &self, &after));
    h.Step(4);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(self.running());
}

TEST_F(CoroutineTest, AsyncSceneLoadHoldsAtNinetyPercentUntilAllowed) {
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) { GameObject::Create("nextObject"); });
    auto op = engine::SceneManager::LoadSceneAsync("Next");
    ASSERT_TRUE(op);
    // Set before the first step, so the load stops at 0.9 and the old scene stays active however
    // many frames pass.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        h.Step();
        progress.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_LT(progress.front(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Untitled");
    bool resumed = false;
    host->StartCoroutine([](std::shared_ptr<engine::SceneLoadOperation> o, bool* r) -> engine::Routine {
        co_await o;
        *r = true;
    }(op, &resumed));
    op->allowSceneActivation = true;
    h.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Next");
    EXPECT_FALSE(resumed);  // its owner lived in the old scene
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync("Missing"), nullptr);
}

}  // namespace

namespace {
// The documented form for predicates that own what they capture.
engine::Routine WaitOnShared(std::shared_ptr<int> value, int* seen) {
    engine::WaitUntil above2([value] { return *value > 2; });
    co_await above2;
    *seen = *value;
    // WaitWhile is the reverse of WaitUntil: this one resumes once the value is 5 or more. Like
    // the wait above, it is a local in the coroutine frame, so its copy of the pointer lasts until
    // the routine ends.
    engine::WaitWhile below5([value] { return *value < 5; });
    co_await below5;
    *seen = *value * 10;
}

TEST_F(CoroutineTest, PredicatesOwningTheirCapturesAsNamedWaits) {
    auto value = std::make_shared<int>(0);
    int seen = 0;
    host->StartCoroutine(WaitOnShared(value, &seen));
    ++*value;
    ++*value;
    ++*value;
    h.Step();
    EXPECT_EQ(seen, 3);
    ++*value;
    ++*value;
    h.Step();
    EXPECT_EQ(seen, 50);
    EXPECT_EQ(value.use_count(), 1);  // the routine ended and let go of its copies
}

// A flow that advances once per physics step: resumed after each fixed step with the step
// time as its delta, never in a frame without one.
TEST_F(CoroutineTest, FixedStepWaitsResumeOncePerFixedStep) {
    int steps = 0;
    float summed = 0;
    host->StartCoroutine([](int* n, float* sum) -> engine::Routine {
        for (;;) {
            co_await engine::WaitForFixedUpdate{};
            EXPECT_TRUE(engine::Time::inFixedTimeStep);
            ++*n;
            *sum += engine::Time::deltaTime;
        }
    }(&steps, &summed));
    h.RunFor(1.0);
    // One second holds 50 fixed steps of 0.02 s but about 60 frames, so a routine resumed once per
    // frame would miss this range. The tolerance of 1 allows for where the first step falls.
    EXPECT_NEAR(steps, 50, 1);
    EXPECT_NEAR(summed, steps * engine::Time::fixedDeltaTime, 1e-4f);
    engine::Time::timeScale = 0;  // no scaled time, no fixed steps
    const int before = steps;
    h.RunFor(0.5);
    EXPECT_EQ(steps, before);
}
TEST_F(CoroutineTest, InvokeTakesTheDelayFirstAndItsHandleStopsIt) {
    int calls = 0;
    host->Invoke(0.5f, [&] { ++calls; });
    // Both calls are due at 0.5 s. This one is stopped at 0.4 s, so by 0.6 s the count is 1 rather
    // than 11.
    engine::Coroutine stopped = host->Invoke(0.5f, [&] { calls += 10; });
    h.RunFor(0.4);
    EXPECT_EQ(calls, 0);
    host->StopCoroutine(stopped);
    h.RunFor(0.2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
