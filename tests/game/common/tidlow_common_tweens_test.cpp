// Touch pulses, idle hints, drops, moves and touch guides on the virtual clock.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "tests/game/common/common_fixture.h"

namespace common_test {
namespace {

using Top::Common::TidlowCommon;

// Each test starts a helper, steps the virtual clock and samples scale, position or callback times
// against the expected schedule. Sounds are judged by how many plays of a key are still live.
// Tolerances of a few hundredths of a second allow for changes being visible only after a whole
// frame of 1/60 s.
class TweenPatternTest : public CommonTest {
protected:
    // The base set-up runs before the sheet goes in. Separate keys let one test count its plays
    // apart from those of an earlier hint.
    void SetUp() override {
        CommonTest::SetUp();
        // Clips outlast every test, so the live count of a key counts all of its plays.
        InstallSheet({{ESoundType::Narration, "narr", {60.0f}},
                      {ESoundType::Narration, "n", {60.0f}},
                      {ESoundType::Narration, "a", {60.0f}},
                      {ESoundType::Narration, "b", {60.0f}}});
    }
    // This reads live plays, not a history. It would undercount if a clip ended or was stopped
    // within a test.
    int Plays(const std::string& key) {
        return Morvo::Module::Sound::SoundManager::Instance()->GetOverlapCount(ESoundType::Narration, key);
    }
    // Seconds from now at which each object's x scale first goes above its start; -1 for never.
    std::vector<float> FirstPulse(const std::vector<Transform*>& objs, double seconds) {
        // Start scales are read before the first step, so growth is measured from whatever scale
        // an object has at the call. The -1 doubles as the mark for not yet seen, which keeps a
        // later pulse from overwriting the first.
        std::vector<float> start, at(objs.size(), -1);
        for (auto* o : objs) start.push_back(o->localScale().x);
        const float t0 = engine::Time::time;
        // Rounding keeps a product that falls just short of a whole number from losing a frame:
        // 13.5 s is 810 frames.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int f = 0; f < frames; ++f) {
            h.Step();
            for (size_t i = 0; i < objs.size(); ++i)
                if (at[i] < 0 && objs[i]->localScale().x > start[i] + 1e-4f) at[i] = engine::Time::time - t0;
        }
        return at;
    }
};

TEST_F(TweenPatternTest, TouchPulseGoesToATenthMoreOfTheScaleReadAtTheCall) {
    Transform* t = Obj("Pulse");
    t->SetLocalScale({2, 3, 1});
    // The factor applies to each axis: 2 rises to 2.2 and 3 to 3.3 at about 0.2 s, and both are
    // back by 0.45 s.
    TidlowCommon::ObjectTouch(t);
    h.RunFor(0.2);
    EXPECT_NEAR(t->localScale().x, 2.2f, 0.02f);
    EXPECT_NEAR(t->localScale().y, 3.3f, 0.03f);
    h.RunFor(0.25);
    EXPECT_NEAR(t->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t->localScale().y, 3.0f, 1e-4f);

    // A second touch during the pulse aims at 1.1 times the partly pulsed scale.
    TidlowCommon::ObjectTouch(t);
    h.RunFor(0.1);
    const float partial = t->localScale().x;
    ASSERT_GT(partial, 2.05f);
    // The target is taken from the current scale, not the resting one. If the first pulse has
    // reached 2.1, this one aims at 2.31, above the usual 2.2, so quick touches add up.
    TidlowCommon::ObjectTouch(t);
    h.RunFor(0.2);
    EXPECT_NEAR(t->localScale().x, partial * 1.1f, 0.02f);
}

TEST_F(TweenPatternTest, IdleHintComesEveryFourSecondsFromTheCall) {
    Transform* t = Obj("Idle");
    auto hint = TidlowCommon::SetNoneTouch(t, 1.2f, "narr");
    h.RunFor(3.9);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
    EXPECT_EQ(Plays("narr"), 0);
    // The clock now stands at 4.2 s, just inside the first hint. Four seconds more reach 8.2 s and
    // the second.
    h.RunFor(0.3);
    EXPECT_EQ(Plays("narr"), 1);
    EXPECT_GT(t->localScale().x, 1.05f);
    h.RunFor(4);
    EXPECT_EQ(Plays("narr"), 2);
    hint.Kill();

    // Killed before its first 4 s: no hint ever.
    Transform* quiet = Obj("Quiet");
    // A fresh key is needed, because the clips played under "narr" above are still live and would
    // be counted.
    auto never = TidlowCommon::SetNoneTouch(quiet, 1.2f, "a");
    h.RunFor(3.5);
    never.Kill();
    h.RunFor(10);
    EXPECT_EQ(Plays("a"), 0);
    EXPECT_FLOAT_EQ(quiet->localScale().x, 1.0f);
}

TEST_F(TweenPatternTest, IdleHintEndsWithItsObject) {
    Transform* t = Obj("Gone");
    auto hint = TidlowCommon::SetNoneTouch(t, 1.2f, "narr");
    h.RunFor(1);
    // The object goes before the first hint is due. The run then passes both 4 s and 8 s, and the
    // hint must have ended by itself, with no Kill from the caller.
    engine::Object::Destroy(t->gameObject());
    h.RunFor(9);
    EXPECT_FALSE(hint.IsActive());
    EXPECT_EQ(Plays("narr"), 0);
}

TEST_F(TweenPatternTest, DropTakesAnEighthSecondPerUnitAndCallsBackBeforeTheBounce) {
    struct Case {
        float y;
        double doneBy;  // seconds
    };
    // A height of 2 takes 2 * 0.125 = 0.25 s, and the window below accepts about 0.24 to 0.27. At
    // or below 0 there is no distance to time, so the drop finishes in the first frame.
    for (const Case& c : {Case{-1, 1.0 / 60}, Case{0, 1.0 / 60}, Case{2, 0.27}}) {
        SCOPED_TRACE(c.y);
        Transform* t = Obj("Drop");
        t->SetLocalPosition({1.5f, c.y, 0});
        float doneAt = -1, bounceAt = -1, yAtDone = -1;
        const float t0 = engine::Time::time;
        TidlowCommon::ObjectMove(
            t, true,
            [&] {
                doneAt = engine::Time::time - t0;
                yAtDone = t->localPosition().y;
            },
            [&] { bounceAt = engine::Time::time - t0; });
        // Even a drop of no length must not call back from inside ObjectMove. The first call comes
        // with a later step.
        EXPECT_LT(doneAt, 0);
        ASSERT_TRUE(h.RunUntil([&] { return bounceAt >= 0; }, 2));
        EXPECT_LE(doneAt, c.doneBy + 1e-3);
        EXPECT_GE(doneAt, c.doneBy - 0.03);
        EXPECT_NEAR(yAtDone, 0, 1e-4f);
        // The fall also brings x from 1.5 to 0, but only the height sets the duration.
        EXPECT_NEAR(t->localPosition().x, 0, 1e-4f);
        // The bounce (0.2 s up and back, then 0.1 s) follows the callback.
        EXPECT_NEAR(bounceAt - doneAt, 0.3f, 0.04f);
        EXPECT_NEAR(t->localPosition().y, 0, 1e-4f);
    }
}

TEST_F(TweenPatternTest, GoToOutSideReplacesOneCoordinate) {
    struct Case {
        int dir;
        Vector3 end;
    };
    // Directions 0 and 2 set y to plus or minus the distance, 1 and 3 do the same to x, and the
    // other coordinate stays. An unlisted value such as 5 keeps the position but still waits out
    // the duration and calls back.
    for (const Case& c :
         {Case{0, {1, 7, 0}}, Case{1, {7, 2, 0}}, Case{2, {1, -7, 0}}, Case{3, {-7, 2, 0}}, Case{5, {1, 2, 0}}}) {
        SCOPED_TRACE(c.dir);
        Transform* t = Obj("Out");
        t->SetPosition({1, 2, 0});
        bool done = false;
        TidlowCommon::GoToOutSide(t, c.dir, 7, 0.5f, [&] { done = true; });
        h.RunFor(0.4);
        EXPECT_FALSE(done);  // even a move to where it is takes its time
        ASSERT_TRUE(h.RunUntil([&] { return done; }, 1));
        EXPECT_NEAR(t->position().x, c.end.x, 1e-4f);
        EXPECT_NEAR(t->position().y, c.end.y, 1e-4f);
    }
}

TEST_F(TweenPatternTest, GroupGuidePulsesActiveChildrenAnIntervalApart) {
    Transform* g = Group("Group", {true, false, true, true});
    std::vector<float> starts, ends;
    const float t0 = engine::Time::time;
    auto seq = TidlowCommon::ObjectTouchGuideWaitScaleWave(
        g, "a,b", 4, true, 4, -1, [&] { starts.push_back(engine::Time::time - t0); },
        [&] { ends.push_back(engine::Time::time - t0); });
    auto at = FirstPulse({g->GetChild(0), g->GetChild(1), g->GetChild(2), g->GetChild(3)}, 13.5);
    EXPECT_NEAR(at[0], 4, 0.05f);
    EXPECT_LT(at[1], 0);  // inactive: skipped
    // The inactive child leaves no gap: the third child takes the slot at 8 s instead of waiting
    // until 12.
    EXPECT_NEAR(at[2], 8, 0.05f);
    EXPECT_NEAR(at[3], 12, 0.05f);
    ASSERT_EQ(ends.size(), 1u);
    // The last pulse begins at 12 s and lasts 0.8 s, and the end callback follows it.
    EXPECT_NEAR(ends[0], 12.8f, 0.05f);
    h.RunFor(4);
    // Each cycle begins with the wait: the second starts at 4 + 12.8 s.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0], 4, 0.05f);
    EXPECT_NEAR(starts[1], 16.8f, 0.05f);
    // Every part of the sound list plays at each pulse.
    EXPECT_EQ(Plays("a"), 4);
    // Three pulses in the first cycle and the one at 16.8 s make four plays of each key.
    EXPECT_EQ(Plays("b"), 4);
    seq.Kill();
}

TEST_F(TweenPatternTest, GroupGuideWithoutActiveChildCallsBothCallbacksAtOnce) {
    Transform* g = Group("Idle", {false, false});
    int start = 0, end = 0;
    // With nobody to pulse, both callbacks still come within one step, so code waiting for the end
    // does not hang.
    TidlowCommon::SetTouchGuide(
        true, "", g, 4, [&] { ++start; }, [&] { ++end; });
    h.Step();
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1);
}

TEST_F(TweenPatternTest, ArrayGuidePulsesEveryElementActiveOrNot) {
    Transform* a = Obj("A");
    Transform* b = Obj("B");
    // Unlike the group guide, the array form does not look at the active state, so this object
    // keeps its turn.
    b->gameObject()->SetActive(false);
    float endAt = -1;
    const float t0 = engine::Time::time;
    // There is no opening wait: pulses start at 0 and 1 s, and the end comes at 1 + 0.8 = 1.8 s.
    TidlowCommon::ObjectTouchGuideWaitScaleWaveOneTime({a, b}, "narr", 1, {}, [&] { endAt = engine::Time::time - t0; });
    auto at = FirstPulse({a, b}, 2);
    EXPECT_NEAR(at[0], 0, 0.05f);
    EXPECT_NEAR(at[1], 1, 0.05f);
    EXPECT_NEAR(endAt, 1.8f, 0.05f);
    EXPECT_EQ(Plays("narr"), 2);
}

TEST_F(TweenPatternTest, RandomGuidePrefersAnActiveChildAndFallsBackToAnInactiveOne) {
    engine::Random::InitState(7);
    // Only the middle child is active, so the choice is forced whatever the seed.
    Transform* mixed = Group("Mixed", {false, true, false});
    auto seq = TidlowCommon::ObjectTouchGuideRandom(mixed, "", {}, 0.5f, 3);
    auto at = FirstPulse({mixed->GetChild(0), mixed->GetChild(1), mixed->GetChild(2)}, 0.8);
    EXPECT_LT(at[0], 0);
    EXPECT_NEAR(at[1], 0.5f, 0.05f);
    EXPECT_LT(at[2], 0);
    seq.Kill();

    Transform* asleep = Group("Asleep", {false, false, false});
    int ends = 0;
    TidlowCommon::ObjectTouchGuideRandom(
        asleep, "narr", [&] { ++ends; }, 0.5f, 1);
    auto any = FirstPulse({asleep->GetChild(0), asleep->GetChild(1), asleep->GetChild(2)}, 0.8);
    // Which sleeping child is picked is random, so only the number that pulsed is checked.
    EXPECT_EQ(std::count_if(any.begin(), any.end(), [](float v) { return v >= 0; }), 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Plays("narr"), 1);
}

TEST_F(TweenPatternTest, HintLoopPlaysLongKeysEachFiveSecondsAndStopsBackAtItsScale) {
    Transform* t = Obj("Hint", nullptr, 2);
    // The object starts at scale 2, so a return to 1 on stopping would be caught.
    auto seq = TidlowCommon::ObjectCommonAnimationNoneTouch(t, "narr");
    Transform* quiet = Obj("Short", nullptr, 1);
    auto quietSeq = TidlowCommon::ObjectCommonAnimationNoneTouch(quiet, "n");
    h.Step(2);  // the sequence's first update, then PlaySound's own
    EXPECT_EQ(Plays("narr"), 1);
    h.RunFor(5);
    EXPECT_EQ(Plays("narr"), 2);
    EXPECT_EQ(Plays("n"), 0);  // a one-character key plays nothing

    h.RunFor(0.6);  // inside the second pulse of the third cycle
    ASSERT_GT(t->localScale().x, 2.01f);
    // Stopping in mid-pulse is the case that matters: the scale must be back at 2 at once, before
    // another step.
    TidlowCommon::StopSequence(seq);
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(t->localScale().y, 2.0f);
    EXPECT_FALSE(seq.IsActive());
    // A further second shows that no tween is left to move the scale again.
    h.RunFor(1);
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
    TidlowCommon::StopSequence(quietSeq);
}

}  // namespace
}  // namespace common_test
