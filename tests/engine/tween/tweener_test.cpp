/*
 * Checks single tweens: ease curves, start and delay, loops, callbacks, value types, control calls
 * and stale handles, and at the end the animation curve by itself. Most tests drive the fixture's
 * value through FloatTo with 0.25 s frames, so a 1 s tween is sampled at 0.25, 0.5, 0.75 and 1. A
 * tween reads its start value when it first runs, not when it is made, which is why several tests
 * change value in between. Once completed, a tween is killed unless auto-kill is turned off, and
 * its handle then goes inactive.
 */
#include <cmath>

#include "tween_fixture.h"

namespace tween_test {
namespace {

// The middle three samples fall on the first three steps of a 1 s tween, so at[i] is also the
// expected progress after step i; the outer two are checked through EvaluateEase alone.
struct EaseRow {
    Ease ease;
    float at[5];  // standard formula at 0.1, 0.25, 0.5, 0.75, 0.9
};
// The In and Out rows mirror each other: Out at x is 1 minus In at 1 - x. InQuad at 0.25 is
// 0.0625, and OutQuad at 0.75 is 0.9375.
const EaseRow kEases[] = {
    {Ease::InSine, {0.012312f, 0.076120f, 0.292893f, 0.617317f, 0.843566f}},
    {Ease::OutSine, {0.156434f, 0.382683f, 0.707107f, 0.923880f, 0.987688f}},
    {Ease::InOutSine, {0.024472f, 0.146447f, 0.500000f, 0.853553f, 0.975528f}},
    {Ease::InQuad, {0.010000f, 0.062500f, 0.250000f, 0.562500f, 0.810000f}},
    {Ease::OutQuad, {0.190000f, 0.437500f, 0.750000f, 0.937500f, 0.990000f}},
    {Ease::InOutQuad, {0.020000f, 0.125000f, 0.500000f, 0.875000f, 0.980000f}},
    {Ease::InCubic, {0.001000f, 0.015625f, 0.125000f, 0.421875f, 0.729000f}},
    {Ease::OutCubic, {0.271000f, 0.578125f, 0.875000f, 0.984375f, 0.999000f}},
    {Ease::InOutCubic, {0.004000f, 0.062500f, 0.500000f, 0.937500f, 0.996000f}},
    {Ease::InQuart, {0.000100f, 0.003906f, 0.062500f, 0.316406f, 0.656100f}},
    {Ease::OutQuart, {0.343900f, 0.683594f, 0.937500f, 0.996094f, 0.999900f}},
    {Ease::InOutQuart, {0.000800f, 0.031250f, 0.500000f, 0.968750f, 0.999200f}},
    {Ease::InQuint, {0.000010f, 0.000977f, 0.031250f, 0.237305f, 0.590490f}},
    {Ease::OutQuint, {0.409510f, 0.762695f, 0.968750f, 0.999023f, 0.999990f}},
    {Ease::InOutQuint, {0.000160f, 0.015625f, 0.500000f, 0.984375f, 0.999840f}},
    {Ease::InExpo, {0.001953f, 0.005524f, 0.031250f, 0.176777f, 0.500000f}},
    {Ease::OutExpo, {0.500000f, 0.823223f, 0.968750f, 0.994476f, 0.998047f}},
    {Ease::InOutExpo, {0.001953f, 0.015625f, 0.500000f, 0.984375f, 0.998047f}},
    {Ease::InCirc, {0.005013f, 0.031754f, 0.133975f, 0.338562f, 0.564110f}},
    {Ease::OutCirc, {0.435890f, 0.661438f, 0.866025f, 0.968246f, 0.994987f}},
    {Ease::InOutCirc, {0.010102f, 0.066987f, 0.500000f, 0.933013f, 0.989898f}},
    {Ease::InElastic, {0.001953f, -0.005524f, -0.015625f, 0.088388f, -0.250000f}},
    {Ease::OutElastic, {1.250000f, 0.911612f, 1.015625f, 1.005524f, 0.998047f}},
    {Ease::InOutElastic, {0.000339f, 0.011969f, 0.500000f, 0.988031f, 0.999661f}},
    {Ease::InBack, {-0.014314f, -0.064137f, -0.087698f, 0.182590f, 0.591172f}},
    {Ease::OutBack, {0.408828f, 0.817410f, 1.087697f, 1.064137f, 1.014314f}},
    {Ease::InOutBack, {-0.037519f, -0.099682f, 0.500000f, 1.099682f, 1.037519f}},
    {Ease::InBounce, {0.011875f, 0.027344f, 0.234375f, 0.527344f, 0.924375f}},
    {Ease::OutBounce, {0.075625f, 0.472656f, 0.765625f, 0.972656f, 0.988125f}},
    {Ease::InOutBounce, {0.030000f, 0.117188f, 0.500000f, 0.882812f, 0.970000f}},
};

TEST_F(TweenTest, EasesMatchTheStandardCurvesStepByStep) {
    for (const EaseRow& row : kEases) {
        SCOPED_TRACE(static_cast<int>(row.ease));
        EXPECT_NEAR(EvaluateEase(row.ease, 0.1f), row.at[0], 1e-5f);
        EXPECT_NEAR(EvaluateEase(row.ease, 0.9f), row.at[4], 1e-5f);
        // The ends must come out as 0 and 1 for every curve, also for those that overshoot in
        // between.
        EXPECT_NEAR(EvaluateEase(row.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(row.ease, 1.0f), 1.0f, 1e-6f);
        // Through a tween of 10 -> 20 over 1 s, at 0.25 s steps.
        value = 10;
        Tween t = FloatTo(20, 1).SetEase(row.ease);
        for (int i = 1; i <= 3; ++i) {
            h.Step();
            // Progress is not clamped to the range: InBack is at -0.064137 after the first step,
            // which gives 9.35863, below the start of 10.
            EXPECT_NEAR(value, 10 + 10 * row.at[i], 1e-4f) << "step " << i;
        }
        // The last step must land on the end value itself, whatever the curve, and kill the tween.
        h.Step();
        EXPECT_FLOAT_EQ(value, 20);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndBackOvershootIsAdjustable) {
    Tween first = FloatTo(1, 1);
    h.Step();
    // OutQuad at 0.25: 1 - 0.75 * 0.75 = 0.4375.
    EXPECT_NEAR(value, 0.4375f, 1e-6f);
    // Killed so that it does not go on writing value next to the second tween.
    first.Kill();
    value = 0;
    FloatTo(1, 1).SetEase(Ease::OutBack, 0.0f);  // no overshoot: 1 + (x-1)^3
    h.Step(2);
    // 1 + (0.5 - 1)^3 = 1 - 0.125 = 0.875.
    EXPECT_NEAR(value, 0.875f, 1e-5f);
}

TEST_F(TweenTest, StartsAtNextUpdateReadingTheValueThen) {
    value = 0;
    Tween t = FloatTo(10, 1).SetEase(Ease::Linear);
    // Making a tween does not start it; the next update does.
    EXPECT_FALSE(t.IsStarted());
    value = 2;  // changed after the call, before the library's update: this is the start
    h.Step();
    EXPECT_TRUE(t.IsStarted());
    EXPECT_FLOAT_EQ(value, 4);  // 2 + 8 * 0.25
}

TEST_F(TweenTest, DelayWaitsOnceAndStartValueIsReadAfterIt) {
    Tween t = FloatTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2).OnStart(Mark("start"));
    h.Step();
    value = 6;  // during the delay
    // The delay ends exactly here. The tween starts and reads 6, but has made no progress yet, so
    // value is unchanged.
    h.Step();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(value, 6);
    h.Step();
    // 0.25 s after the delay: 6 + 4 * 0.25 = 7.
    EXPECT_FLOAT_EQ(value, 7);
    // 1.5 s on the clock, where the first loop ends. Restart shows the start of the next loop, 6,
    // and not the end value 10.
    h.Step(3);  // second loop begins without waiting again
    EXPECT_FLOAT_EQ(value, 6);
    h.Step();
    EXPECT_FLOAT_EQ(value, 7);
    // Ten steps in all, 2.5 s: one delay of 0.5 s and two loops of 1 s. OnStart has still run only
    // once.
    h.Step(3);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(events.size(), 1u);
}

// One row of the loop table. A finite row holds at least one step more than the tween needs, to
// show that the value stays put afterwards.
struct LoopCase {
    LoopType type;
    int loops;
    std::vector<float> values;  // after each 0.25 s step of a 0 -> 1 tween of 0.5 s, Linear
    int doneAtStep;             // 0: never within the steps
};

TEST_F(TweenTest, LoopsOfEachTypeAndCount) {
    // At a loop boundary Restart already shows the next loop's 0, except after the last loop,
    // where the end value 1 stays. Yoyo shows the turning point, so an even count finishes at 0.
    // Incremental starts each loop where the one before ended, so 4 loops reach 4.
    const std::vector<LoopCase> cases = {
        {LoopType::Restart, 1, {0.5f, 1, 1, 1}, 2},
        {LoopType::Restart, 2, {0.5f, 0, 0.5f, 1, 1}, 4},
        {LoopType::Restart, 4, {0.5f, 0, 0.5f, 0, 0.5f, 0, 0.5f, 1, 1}, 8},
        {LoopType::Restart, -1, {0.5f, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0}, 0},
        {LoopType::Yoyo, 1, {0.5f, 1, 1}, 2},
        {LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0, 0}, 4},
        {LoopType::Yoyo, 4, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0}, 8},
        {LoopType::Yoyo, -1, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1}, 0},
        {LoopType::Incremental, 1, {0.5f, 1, 1}, 2},
        {LoopType::Incremental, 2, {0.5f, 1, 1.5f, 2, 2}, 4},
        {LoopType::Incremental, 4, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4}, 8},
        {LoopType::Incremental, -1, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5}, 0},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops);
        // Carried over from the previous case otherwise, and the tween would read it as its start.
        value = 0;
        int steps = 0, completes = 0;
        Tween t = FloatTo(1, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        for (size_t i = 0; i < c.values.size(); ++i) {
            h.Step();
            EXPECT_NEAR(value, c.values[i], 1e-5f) << "step " << i + 1;
            // A doneAtStep of 0 makes this false at every step, so an endless tween must stay
            // active throughout.
            bool done = c.doneAtStep && static_cast<int>(i + 1) >= c.doneAtStep;
            EXPECT_EQ(t.IsActive(), !done) << "step " << i + 1;
        }
        EXPECT_EQ(completes, c.doneAtStep ? 1 : 0);
        // A finite tween completes a step once per loop. An endless row has 10 values and a loop
        // takes two steps, which gives 5.
        EXPECT_EQ(steps, c.doneAtStep ? (c.loops) : static_cast<int>(c.values.size()) / 2);
        // Needed for the endless rows: their callbacks hold references to steps and completes,
        // which go out of scope here.
        t.Kill();
    }
}

TEST_F(TweenTest, CallbacksFireInOrder) {
    FloatTo(1, 0.5f)
        .SetLoops(2)
        .OnPlay(Mark("play"))
        .OnStart(Mark("start"))
        .OnUpdate(Mark("update"))
        .OnStepComplete(Mark("step"))
        .OnComplete(Mark("complete"))
        .OnKill(Mark("kill"));
    // 1 s, exactly the two loops of 0.5 s.
    h.Step(4);
    // Within one update, "update" comes before "step", and at the very end "complete" comes before
    // the "kill" of the auto-kill. "play" and "start" do not repeat for the second loop.
    std::vector<std::string> want = {"play",   "start",  "update", "update",   "step",
                                     "update", "update", "step",   "complete", "kill"};
    EXPECT_EQ(events, want);
}

TEST_F(TweenTest, RelativeFromAndIntTweens) {
    value = 3;
    // Relative makes the end 3 + 2 = 5.
    FloatTo(2, 1).SetRelative().SetEase(Ease::Linear);
    h.Step(4);
    EXPECT_FLOAT_EQ(value, 5);

    value = 7;
    // From swaps the ends: the tween runs from the given 1 to the current 7, so half way is 4.
    FloatTo(1, 1).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(value, 1);  // applied at once
    h.Step(2);
    EXPECT_FLOAT_EQ(value, 4);
    h.Step(2);
    EXPECT_FLOAT_EQ(value, 7);

    int n = 0;
    Tweening::To<int>([&] { return n; }, [&](int v) { n = v; }, 10, 1).SetEase(Ease::Linear);
    h.Step();
    EXPECT_EQ(n, 2);  // 2.5 rounds to even
    h.Step();
    EXPECT_EQ(n, 5);
}

TEST_F(TweenTest, VectorColorAndQuaternionValues) {
    Vector3 v{0, 0, 0};
    Color c{0, 0, 0, 1};
    Quaternion q = Quaternion::identity();
    Tweening::To<Vector3>([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(4, 8, -4), 1).SetEase(Ease::Linear);
    Tweening::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0, 0), 1).SetEase(Ease::Linear);
    Tweening::To<Quaternion>([&] { return q; }, [&](Quaternion x) { q = x; }, Quaternion::Euler(0, 0, 90), 1)
        .SetEase(Ease::Linear);
    // Half way for all three: each component is blended by itself, alpha from 1 to 0.5, and the
    // quaternion has turned 45 of 90 degrees.
    h.Step(2);
    EXPECT_EQ(v, Vector3(2, 4, -2));
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_NEAR(q.eulerAngles().z, 45, 1e-3f);
}

TEST_F(TweenTest, ControlPauseGotoCompleteRestartAndQueries) {
    // Auto-kill is off so that the handle stays usable after completion, for the Restart and
    // Rewind below.
    Tween t = FloatTo(8, 2).SetEase(Ease::Linear).SetLoops(2).SetAutoKill(false).OnComplete(Mark("complete"));
    // All loops count here; passing false gives a single loop.
    EXPECT_FLOAT_EQ(t.Duration(), 4);
    EXPECT_FLOAT_EQ(t.Duration(false), 2);
    h.Step(2);
    EXPECT_FLOAT_EQ(value, 2);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Time that passes while paused does not count: after the next step Elapsed is 0.75 s, not
    // 1.25 s.
    h.Step(2);
    EXPECT_FLOAT_EQ(value, 2);
    t.Play();
    h.Step();
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.75f);

    t.Goto(3.0f);  // second loop, half way; paused by Goto
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(t.CompletedLoops(), 1);
    EXPECT_FALSE(t.IsPlaying());
    h.Step();
    EXPECT_FLOAT_EQ(value, 4);

    // Works on a paused tween too: it jumps to the end of the last loop and runs OnComplete once.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 8);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(t.IsActive());  // auto-kill off: stays until killed
    EXPECT_TRUE(t.IsComplete());

    // Goes back to the start and plays on, while Rewind below goes back and pauses.
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0);
    h.Step();
    EXPECT_FLOAT_EQ(value, 1);
    t.Rewind();
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(t.IsPlaying());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LaterTweenOnTheSamePropertyWins) {
    // The two tweens update in the order they were made, so the second one's write is the one left
    // after each step.
    FloatTo(10, 1).SetEase(Ease::Linear);
    FloatTo(-10, 1).SetEase(Ease::Linear);
    h.Step(2);
    // The second read its start (2.5) after the first had moved: 2.5 - 12.5 * 0.5.
    EXPECT_FLOAT_EQ(value, -3.75f);
}

TEST_F(TweenTest, StaleHandleIsANoOpAfterItsSlotIsReused) {
    Tween old = FloatTo(1, 0.25f);
    h.Step(2);  // completed, killed, recycled
    EXPECT_FALSE(old.IsActive());
    float other = 0;
    // Made after the first tween was recycled, so that it can take the freed slot.
    Tween fresh = Tweening::To<float>([&] { return other; }, [&](float v) { other = v; }, 4, 1).SetEase(Ease::Linear);
    old.Kill();
    // Setters and controls on a stale handle still chain, but must not reach the tween that now
    // holds the slot.
    old.SetLoops(5).Pause().Complete();
    EXPECT_TRUE(fresh.IsActive());
    h.Step();
    // 4 * 0.25 = 1: the new tween was neither paused nor completed by the calls above.
    EXPECT_FLOAT_EQ(other, 1);
    EXPECT_FLOAT_EQ(old.Elapsed(), 0);
}

TEST_F(TweenTest, CustomCurveEase) {
    // The curve spans 2 s while the tween lasts 1 s; progress is scaled to the curve's own length.
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 1);
    curve.AddKey(1, 0.8f);  // hermite with flat tangent at the middle key
    FloatTo(10, 1).SetEase(curve);
    h.Step(2);  // p = 0.5 -> curve time 1
    EXPECT_NEAR(value, 8, 1e-4f);
    // Progress 1 maps to curve time 2, where the last key's 1 gives the full 10.
    h.Step(2);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutside) {
    // Keys are time, value, in tangent and out tangent. The first segment leaves and arrives with
    // slope 2, the second arrives at time 2 with a flat tangent.
    AnimationCurve c{Keyframe(0, 0, 0, 2), Keyframe(1, 2, 2, 0), Keyframe(2, 0, -4, 0)};
    // Before the first key the first value holds, and after the last key the last value, as
    // checked at 3.
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);  // straight line segment: tangents equal the slope
    EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 0);
    // Flat ends: an S curve, 0.5 at the middle, below linear at a quarter.
    AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    // With flat ends the segment is 3t^2 - 2t^3: 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6f);
    // A step (infinite tangent) holds the left value.
    AnimationCurve step{Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5, 0, 0)};
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

}  // namespace
}  // namespace tween_test
