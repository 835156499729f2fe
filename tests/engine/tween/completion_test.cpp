/*
 * Checks that a coroutine can wait for a tween and learn how it ended. Each test starts AwaitTween
 * on a host behaviour; the routine suspends on the tween's completion and, once resumed, stores
 * the outcome and the engine time in an Awaited record. The tests then end the tween in different
 * ways, step frames through the harness and compare the record. The routine keeps a bare pointer
 * to that record, so the record must live until the routine has finished or been stopped.
 */
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/game_object.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

class Host : public engine::Behaviour {};

// Members are initialised in the order declared, so go must stay above host, which is added to it.
class TweenCompletionTest : public TweenTest {
protected:
    GameObject* go = GameObject::Create("host");
    Host* host = go->AddComponent<Host>();
};

struct Awaited {
    std::vector<Outcome> outcomes;
    std::vector<float> times;
};

// Takes the handle by value, so the coroutine frame holds its own copy while suspended. Nothing is
// recorded until the await returns, so empty outcomes mean the routine is still waiting or was
// stopped.
engine::Routine AwaitTween(Tween t, Awaited* a) {
    Outcome o = co_await t.Completion();
    a->outcomes.push_back(o);
    a->times.push_back(Time::time);
}

TEST_F(TweenCompletionTest, ResumesInTheFrameTheTweenCompletesAfterItsCallbacks) {
    Awaited a;
    Tween t = FloatTo(1, 1.0f).OnComplete(Mark("complete"));
    host->StartCoroutine(AwaitTween(t, &a));
    h.RunFor(0.6);
    EXPECT_TRUE(a.outcomes.empty());
    h.RunFor(1.0);
    ASSERT_EQ(a.outcomes, std::vector<Outcome>{Outcome::Completed});
    ASSERT_EQ(events, std::vector<std::string>{"complete"});
    // Equal clock readings show that the routine resumed in the very frame in which the callback
    // ran, not one later.
    EXPECT_FLOAT_EQ(a.times[0], times[0]);
    EXPECT_FLOAT_EQ(value, 1);
}

// Runs one fresh tween per route. It lasts 5 s, far longer than the few frames stepped, so only
// the route under test can end it. The routes by id or over all tweens ignore the handle they are
// passed.
TEST_F(TweenCompletionTest, ReportsKillsAndCompletesByEveryRoute) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> act;
        Outcome want;
    };
    std::vector<Case> cases{
        {"kill", [](Tween& t) { t.Kill(); }, Outcome::Killed},
        {"kill with complete", [](Tween& t) { t.Kill(true); }, Outcome::Completed},
        {"complete", [](Tween& t) { t.Complete(); }, Outcome::Completed},
        {"kill by id", [](Tween&) { Tweening::Kill("tagged"); }, Outcome::Killed},
        {"kill all", [](Tween&) { Tweening::KillAll(); }, Outcome::Killed},
        {"reset", [](Tween&) { Tweening::Reset(); }, Outcome::Killed},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Awaited a;
        Tween t = FloatTo(1, 5.0f).SetId("tagged");
        host->StartCoroutine(AwaitTween(t, &a));
        h.Step(2);
        c.act(t);
        // The routine gets a frame to resume before its record is read and goes out of scope.
        h.Step(1);
        EXPECT_EQ(a.outcomes, std::vector<Outcome>{c.want});
    }
}

TEST_F(TweenCompletionTest, SequencesNestedTweensAndDelayedCalls) {
    Awaited seqA, innerA, callA;
    Tween inner = FloatTo(1, 0.5f);
    Sequence seq = Tweening::NewSequence();
    seq.Append(inner).AppendInterval(0.5f);
    // The false puts the call on engine time, the clock that AwaitTween records.
    Tween call = Tweening::DelayedCall(0.75f, Mark("call"), false);
    host->StartCoroutine(AwaitTween(seq, &seqA));
    host->StartCoroutine(AwaitTween(inner, &innerA));
    host->StartCoroutine(AwaitTween(call, &callA));
    h.RunFor(2);
    EXPECT_EQ(innerA.outcomes, std::vector<Outcome>{Outcome::Completed});
    EXPECT_EQ(seqA.outcomes, std::vector<Outcome>{Outcome::Completed});
    EXPECT_EQ(callA.outcomes, std::vector<Outcome>{Outcome::Completed});
    EXPECT_FLOAT_EQ(innerA.times[0], 0.5f);
    EXPECT_FLOAT_EQ(callA.times[0], 0.75f);
    // The sequence is 0.5 s of inner tween plus a 0.5 s interval, so it ends at 1.0 s, while the
    // waiter on the inner tween is already resumed at 0.5 s.
    EXPECT_FLOAT_EQ(seqA.times[0], 1.0f);
}

TEST_F(TweenCompletionTest, DestroyedTargetReadsAsKilled) {
    GameObject* target = GameObject::Create("target");
    Awaited a;
    Tween t = Tweening::To<float>([] { return 0.0f; }, [](float) {}, 1, 2.0f).SetTarget(target);
    host->StartCoroutine(AwaitTween(t, &a));
    h.Step(2);
    Object::Destroy(target);
    // Destroy acts at the end of a frame, so the tween needs a later update to find its target
    // gone.
    h.Step(3);
    EXPECT_EQ(a.outcomes, std::vector<Outcome>{Outcome::Killed});
}

TEST_F(TweenCompletionTest, StaleFinishedAndRestartedHandles) {
    Awaited a;
    // Without auto-kill the handle still names the tween after it completes, which IsComplete and
    // Restart below depend on.
    Tween done = FloatTo(1, 0.25f).SetAutoKill(false);
    h.RunFor(1);
    ASSERT_TRUE(done.IsComplete());
    host->StartCoroutine(AwaitTween(done, &a));  // completed already: no wait
    // No frame has been stepped since the start: StartCoroutine runs the routine up to its first
    // real wait, and here there is none.
    EXPECT_EQ(a.outcomes, std::vector<Outcome>{Outcome::Completed});
    done.Restart();
    host->StartCoroutine(AwaitTween(done, &a));  // the next end, not the old one
    EXPECT_EQ(a.outcomes.size(), 1u);
    h.RunFor(1);
    EXPECT_EQ(a.outcomes, (std::vector<Outcome>{Outcome::Completed, Outcome::Completed}));
    done.Kill();
    h.Step(2);
    host->StartCoroutine(AwaitTween(done, &a));  // names no tween any more
    EXPECT_EQ(a.outcomes.back(), Outcome::Killed);
    EXPECT_EQ(a.outcomes.size(), 3u);
}

TEST_F(TweenCompletionTest, StoppedRoutineIsNotResumedByTheTween) {
    Awaited a;
    Tween t = FloatTo(1, 0.5f);
    Coroutine c = host->StartCoroutine(AwaitTween(t, &a));
    // Deactivating the host's object stops its coroutines but not the tween, which has no tie to
    // that object and still carries value to 1.
    go->SetActive(false);
    h.RunFor(1);
    EXPECT_FALSE(c.running());
    EXPECT_TRUE(a.outcomes.empty());
    EXPECT_FLOAT_EQ(value, 1);
}

}  // namespace
}  // namespace tween_test
