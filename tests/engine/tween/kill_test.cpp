/*
 * Pins down what happens when tweens are killed: from their own callbacks, from other tweens'
 * callbacks, by id, by target, all at once, or because their target was destroyed. Tests build
 * tweens on the shared fixture, step frames of 0.25 s and compare the values written and the event
 * names that Mark appends to events. A plain kill leaves the value where it is, while a kill with
 * completion first moves a finite tween to its end and runs its completion callback. Timing across
 * pauses, loops and time scales is checked along the way.
 */
#include "engine/core/game_object.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

// First half: a linear tween to 10 over 1 s is killed in its second update, at 0.5 s, so value
// stays at 5 and only the kill callback runs. Second half: a kill with completion from a step
// callback skips the remaining loops.
TEST_F(TweenTest, KillInsideCallbacksWithAndWithoutCompletion) {
    Tween a;
    int updates = 0;
    a = FloatTo(10, 1)
            .SetEase(Ease::Linear)
            .OnUpdate([&] {
                if (++updates == 2) a.Kill();
            })
            .OnComplete(Mark("a complete"))
            .OnKill(Mark("a kill"));
    h.Step(4);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(events, std::vector<std::string>{"a kill"});

    events.clear();
    float b = 0;
    Tween bt;
    // The handle is declared before this assignment because the step callback captures it by
    // reference; it is filled in by the time the first update runs.
    bt = Tweening::To<float>([&] { return b; }, [&](float v) { b = v; }, 4, 0.5f)
             .SetEase(Ease::Linear)
             .SetLoops(3)
             .OnStepComplete([&] { bt.Kill(true); })
             .OnComplete(Mark("b complete"))
             .OnKill(Mark("b kill"));
    h.Step(2);
    EXPECT_FLOAT_EQ(b, 4);
    // The order matters: completion is reported before the kill.
    EXPECT_EQ(events, (std::vector<std::string>{"b complete", "b kill"}));
    EXPECT_FALSE(bt.IsActive());
}

TEST_F(TweenTest, CallbackKillingALaterTweenAndMakingANewOne) {
    float x = 0, y = 0, z = 0;
    Tween later, made;
    // Updates follow creation order, so this tween's callback runs before the turn of the one
    // created below it. Empty handles test false, which guards the kill and makes the new tween
    // only once.
    FloatTo(1, 1).OnUpdate([&] {
        if (later) later.Kill();
        if (!made) made = Tweening::To<float>([&] { return z; }, [&](float v) { z = v; }, 1, 1).SetEase(Ease::Linear);
    });
    later = Tweening::To<float>([&] { return x; }, [&](float v) { x = v; }, 1, 1);
    (void)y;
    h.Step();
    EXPECT_FLOAT_EQ(x, 0);  // killed before its turn in the same update
    EXPECT_FLOAT_EQ(z, 0);  // made during the update: starts at the next one
    EXPECT_TRUE(made.IsActive());
    h.Step();
    // One frame of 0.25 s into a 1 s linear tween from 0 to 1.
    EXPECT_FLOAT_EQ(z, 0.25f);
}

TEST_F(TweenTest, SequenceCallbackKillingItsSequenceStopsTheRest) {
    Sequence s;
    s = Tweening::NewSequence().AppendInterval(0.5f).AppendCallback([&] { s.Kill(); }).AppendCallback(Mark("after"));
    s.OnComplete(Mark("complete"));
    // The kill comes at 0.5 s, the second frame. The callback placed at the same time after it
    // must not run, nor the completion callback.
    h.Step(4);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(s.IsActive());
}

// An id may be a number, a string or an object, and the kinds never match each other here: killing
// 5 leaves "5" alone. An object used as an id is also distinct from an object used as a target, so
// byObj and onTarget need separate kills.
TEST_F(TweenTest, IdsKillAllExceptAndByTarget) {
    Transform* tr = GameObject::Create("obj")->transform();
    Tween fade = FloatTo(1, 1).SetId("FadeAnim");
    Tween other = FloatTo(1, 1).SetId("Other");
    Tween none = FloatTo(1, 1);
    Tween five = FloatTo(1, 1).SetId(5);
    Tween fiveText = FloatTo(1, 1).SetId("5");
    Tween byObj = FloatTo(1, 1).SetId(tr);
    Tween onTarget = Move(tr, {1, 1, 0}, 1);

    EXPECT_EQ(Tweening::Kill(5), 1);
    EXPECT_FALSE(five.IsActive());
    EXPECT_TRUE(fiveText.IsActive());
    EXPECT_EQ(Tweening::Kill(static_cast<const Object*>(tr)), 1);
    EXPECT_FALSE(byObj.IsActive());
    EXPECT_TRUE(Tweening::IsTweeningTarget(tr));
    EXPECT_EQ(Tweening::KillTarget(tr), 1);
    EXPECT_FALSE(onTarget.IsActive());

    // Three tweens have gone by now, so of the remaining four the exception keeps fade and the
    // count is 3: other, none and fiveText.
    EXPECT_EQ(Tweening::KillAll(false, {TweenId("FadeAnim")}), 3);
    EXPECT_TRUE(fade.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(fiveText.IsActive());
    h.Step();
    EXPECT_TRUE(fade.IsPlaying());

    EXPECT_EQ(Tweening::Pause("FadeAnim"), 1);
    EXPECT_FALSE(fade.IsPlaying());
    Tweening::Play("FadeAnim");
    EXPECT_TRUE(fade.IsPlaying());
}

// Endless tweens have no end to jump to, so KillAll with completion just kills them: the value
// stays as it was, the completion callback is skipped and the kill callback runs. The endless
// delayed call is therefore dropped without running, while the finite one runs early.
TEST_F(TweenTest, KillAllWithCompletionOverFiniteEndlessAndDelayedTweens) {
    float endless = 0;
    Tween made;
    FloatTo(10, 2).SetLoops(2).OnComplete([&] {
        events.push_back("finite complete");
        made = FloatTo(20, 1).SetEase(Ease::Linear);  // made during the pass: survives
    });
    Tween forever = Tweening::To<float>([&] { return endless; }, [&](float v) { endless = v; }, 1, 1)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete(Mark("endless complete"))
                        .OnKill(Mark("endless kill"));
    Tweening::DelayedCall(30, Mark("delayed call"));
    Tweening::DelayedCall(1, Mark("endless call")).SetLoops(-1);
    Tweening::NewSequence().AppendInterval(5).AppendCallback(Mark("sequence step"));
    h.Step();
    float endlessBefore = endless;

    Tweening::KillAll(true);
    // Events come in creation order, and a sequence being completed still runs its pending
    // callbacks.
    EXPECT_EQ(events, (std::vector<std::string>{"finite complete", "endless kill", "delayed call", "sequence step"}));
    EXPECT_FLOAT_EQ(endless, endlessBefore);
    EXPECT_FALSE(forever.IsActive());
    EXPECT_TRUE(made.IsActive());
    // The one survivor is the tween made in the completion callback during the pass.
    EXPECT_EQ(Tweening::ActiveCount(), 1);
    h.Step();
    EXPECT_FLOAT_EQ(value, 12.5f);  // from 10 toward 20, a quarter of the way
}

TEST_F(TweenTest, DelayedCallNeverRunsInsideTheCallAndCanLoop) {
    int runs = 0;
    // Even with a delay of zero the function waits for the next update, so callers can rely on it
    // not running before DelayedCall returns.
    Tween call = Tweening::DelayedCall(0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    h.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(call.IsActive());
    h.Step(3);
    EXPECT_EQ(runs, 1);

    int ticks = 0;
    Tween loop = Tweening::DelayedCall(0.5f, [&] { ++ticks; }).SetLoops(-1);
    h.RunFor(2.0);
    // Two seconds hold four periods of 0.5 s.
    EXPECT_EQ(ticks, 4);
    loop.Kill();
    h.RunFor(1.0);
    EXPECT_EQ(ticks, 4);

    // Killing it before it runs cancels the call.
    Tween cancelled = Tweening::DelayedCall(0.25f, [&] { ++runs; });
    cancelled.Kill();
    h.Step(2);
    EXPECT_EQ(runs, 1);
}

// Both values move at 1 unit per second of their own clock, so each reading equals the time that
// clock has advanced.
TEST_F(TweenTest, IndependentUpdateIgnoresTheEngineTimeScale) {
    float scaled = 0, real = 0;
    Tweening::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 100, 100).SetEase(Ease::Linear);
    Tweening::To<float>([&] { return real; }, [&](float v) { real = v; }, 100, 100)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    int calls = 0;
    Tweening::DelayedCall(0.5f, [&] { ++calls; });  // real time by default
    Tweening::DelayedCall(
        0.5f, [&] { ++calls; }, false);

    Time::timeScale = 0;
    h.Step(2);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(real, 0.5f);
    // Only the real-time call has fired, since engine time stands still at scale 0.
    EXPECT_EQ(calls, 1);

    Time::timeScale = 3;
    h.Step(2);
    // Two frames of 0.25 s at scale 3 add 1.5 s of engine time, which also fires the second
    // delayed call.
    EXPECT_FLOAT_EQ(scaled, 1.5f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_EQ(calls, 2);

    Time::timeScale = 1;
    Tweening::SetTimeScale(2);  // the library's own scale applies to both
    h.Step(2);
    // Both gain 2 × 0.25 × 2 = 1 s: from 1.5 to 2.5 and from 1.0 to 2.0.
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(real, 2.0f);
}

TEST_F(TweenTest, DestroyedTargetIsKilledWithoutCallbacksBeforeTouchingIt) {
    GameObject* go = GameObject::Create("doomed");
    Transform* tr = go->transform();
    Tween t = Move(tr, {5, 0, 0}, 1).OnUpdate(Mark("update")).OnComplete(Mark("complete")).OnKill(Mark("kill"));
    Tweening::DelayedCall(0.5f, Mark("guarded call")).SetTarget(go);
    h.Step();
    // Drops the update recorded while the object was alive, so anything found later was called
    // after its destruction.
    events.clear();
    Object::DestroyImmediate(go);
    // Eight frames are 2 s, past the end of both the move and the guarded call.
    h.Step(8);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweening::ActiveCount(), 0);

    // Inside a sequence the dead part is skipped; the rest goes on.
    GameObject* gone = GameObject::Create("gone");
    Transform* alive = GameObject::Create("alive")->transform();
    Tweening::NewSequence()
        .Append(Move(gone->transform(), {1, 0, 0}, 0.5f))
        .Join(Move(alive, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Mark("sequence end"));
    Object::Destroy(gone);  // end of this frame
    // The object survives the first of these frames and is gone for the second, in which the
    // joined move still reaches 2 at 0.5 s and the closing callback runs.
    h.Step(3);
    EXPECT_FLOAT_EQ(alive->position().x, 2);
    EXPECT_EQ(events, std::vector<std::string>{"sequence end"});
}

TEST_F(TweenTest, TweensKeepRunningOnInactiveObjects) {
    GameObject* go = GameObject::Create("hidden");
    go->SetActive(false);
    LocalMoveX(go->transform(), 4, 1).SetEase(Ease::Linear);
    h.Step(2);
    // Half of the 1 s move to 4 has passed after two frames.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2);
}

}  // namespace
}  // namespace tween_test
