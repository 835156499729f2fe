/*
 * Builds sequences out of appended, joined, inserted, prepended and nested parts, steps the
 * engine, and checks the values and callbacks the playhead produces. Mark logs a name into events
 * and the scaled time into times at the same index, so order and time can be compared side by
 * side. A callback runs in the update that reaches it, so its logged time is that of a frame, 0.25
 * s apart unless a test sets another frame time. Parts have to be added before the sequence
 * starts; after that its length is fixed.
 */
#include <cmath>

#include "tween_fixture.h"

namespace tween_test {
namespace {

Transform* NewObject(const char* name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->transform();
}

// The guide cycle: three children pulse at 0, 4 and 8 s, a sound step with each, an end
// callback after the last pulse, a 4 s start delay in every loop, restart loops forever.
TEST_F(TweenTest, GuideCycleTimelineWithDelayInEveryLoop) {
    // One pulse leg lasts 0.2 s, less than the fixture's 0.25 s frame, so a finer step is needed
    // to see it.
    h.SetFrameTime(1.0 / 60.0);
    Transform* parent = NewObject("group");
    std::vector<Transform*> kids;
    Sequence s = Tweening::NewSequence();
    s.InsertCallback(0, Mark("start"));
    for (int a = 0; a < 3; ++a) {
        kids.push_back(NewObject("kid", parent));
        // Four yoyo legs of 0.2 s make two pulses up and down in 0.8 s, and the even count ends
        // back at scale 1.
        s.Insert(4.0f * a, Scale(kids.back(), 1.1f, 0.2f).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo));
        s.InsertCallback(4.0f * a, Mark("sound" + std::to_string(a)));
    }
    // Lands at the end of the last part: 8 + 0.8 = 8.8 s, before the delay is counted.
    s.AppendCallback(Mark("end"));
    s.SetDelay(4).SetLoops(-1, LoopType::Restart);
    // The delay counts as part of every loop: 4 + 8.8 = 12.8 s.
    EXPECT_FLOAT_EQ(s.Duration(false), 12.8f);

    h.RunFor(2.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(kids[0]->localScale().x, 1);
    h.RunFor(2.1);  // 4.1 s: half way up the first pulse
    EXPECT_NEAR(kids[0]->localScale().x, 1.05f, 0.01f);
    h.RunFor(0.8);  // 4.9 s: two pulses done
    EXPECT_FLOAT_EQ(kids[0]->localScale().x, 1);
    // Stops at 26 s, after the second "end" at 25.6 s and before the third "start" at 29.6 s, so
    // exactly two cycles are logged.
    h.RunFor(26.0 - 4.9);

    const std::vector<std::pair<std::string, float>> want = {
        {"start", 4},     {"sound0", 4},     {"sound1", 8},     {"sound2", 12},    {"end", 12.8f},
        {"start", 16.8f}, {"sound0", 16.8f}, {"sound1", 20.8f}, {"sound2", 24.8f}, {"end", 25.6f},
    };
    // Asserted because the loop indexes events and times by the size of want.
    ASSERT_EQ(events.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(events[i], want[i].first) << i;
        // A callback can run up to one frame after its nominal time; the extra 1e-3 covers
        // rounding.
        EXPECT_NEAR(times[i], want[i].second, 1.0 / 60.0 + 1e-3) << events[i];
    }
    for (Transform* k : kids) EXPECT_FLOAT_EQ(k->localScale().y, 1);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(TweenTest, AppendJoinIntervalsPrependIntervalAndInsertCallback) {
    Transform* tr = NewObject("mover");
    // Order matters here. PrependInterval pushes the parts already added back by 1 s, while the
    // callback is inserted afterwards and so stays at 2 s, where A ends.
    Sequence s = Tweening::NewSequence()
                     .Append(LocalMoveX(tr, 1, 1).SetEase(Ease::Linear))
                     .Join(LocalMoveY(tr, 2, 0.5f).SetEase(Ease::Linear))
                     .AppendInterval(0.5f)
                     .Append(LocalMoveX(tr, 3, 1).SetEase(Ease::Linear))
                     .PrependInterval(1)
                     .InsertCallback(2, Mark("mid"))
                     .OnComplete(Mark("done"));
    // 1 s prepended, 1 s of A with the shorter B inside it, 0.5 s of interval and 1 s of C.
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    struct Row {
        float x, y;
    };
    const Row rows[] = {{0, 0},     {0, 0},    {0, 0},     {0, 0},   // 1 s of prepended interval
                        {0.25f, 1}, {0.5f, 2}, {0.75f, 2}, {1, 2},   // A with B joined
                        {1, 2},     {1, 2},                          // the appended interval
                        {1.5f, 2},  {2, 2},    {2.5f, 2},  {3, 2}};  // C starts from where A left x
    // 14 rows of 0.25 s reach 3.5 s, so the last row is also the step that completes and kills the
    // sequence.
    for (size_t i = 0; i < std::size(rows); ++i) {
        h.Step();
        EXPECT_NEAR(tr->localPosition().x, rows[i].x, 1e-5f) << "step " << i + 1;
        EXPECT_NEAR(tr->localPosition().y, rows[i].y, 1e-5f) << "step " << i + 1;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"mid", "done"}));
    EXPECT_FLOAT_EQ(times[0], 2);
    EXPECT_FLOAT_EQ(times[1], 3.5f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, PrependAndPartsEndingEarlyCompleteAtTheLatestEnd) {
    float a = 0, b = 0;
    auto A = Tweening::To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetEase(Ease::Linear);
    auto B = Tweening::To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 0.5f).SetEase(Ease::Linear);
    Sequence s = Tweening::NewSequence().Append(A).Prepend(B);  // B 0..0.5, A 0.5..1.5
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    h.Step();
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 0);
    // 0.75 s in, which is 0.25 s into A now that B has pushed it back by 0.5 s.
    h.Step(2);
    EXPECT_FLOAT_EQ(a, 0.25f);

    float c = 0;
    // The part added last ends at 1 s, the first at 2 s. Length and completion must follow the
    // later end, not the order of adding.
    Sequence early = Tweening::NewSequence()
                         .Insert(0, Tweening::To<float>([&] { return c; }, [&](float v) { c = v; }, 1, 2))
                         .Insert(0.5f, Tweening::Empty(0.5f))
                         .OnComplete(Mark("early"));
    EXPECT_FLOAT_EQ(early.Duration(), 2);
    // Starts at 0.75 s on the clock and stops one step short of the end; the first sequence runs
    // out in the meantime and logs nothing.
    h.RunFor(1.75);
    EXPECT_TRUE(events.empty());
    h.Step();
    EXPECT_EQ(events, std::vector<std::string>{"early"});
    EXPECT_FLOAT_EQ(times[0], 0.75f + 2.0f);  // made at 0.75 s
}

TEST_F(TweenTest, YoyoSequenceFiresCallbacksWheneverThePlayheadCrossesThem) {
    Transform* tr = NewObject("mover");
    Sequence s = Tweening::NewSequence()
                     .InsertCallback(0, Mark("c0"))
                     .Insert(0, LocalMoveX(tr, 1, 1).SetEase(Ease::Linear))
                     .InsertCallback(0.5f, Mark("c05"))
                     .AppendCallback(Mark("c1"))
                     .SetLoops(2, LoopType::Yoyo);
    // Four steps up and four back. The turn at 1 s shows the full value, and the second loop ends
    // at the start value.
    const float xs[] = {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0};
    for (size_t i = 0; i < std::size(xs); ++i) {
        h.Step();
        EXPECT_NEAR(tr->localPosition().x, xs[i], 1e-5f) << "step " << i + 1;
    }
    // c05 is crossed in both directions, at 0.5 and 1.5 s. c1 sits on the turn and runs once. c0
    // runs in the first update, at 0.25 s, and again when the playhead gets back to 0 at 2 s.
    EXPECT_EQ(events, (std::vector<std::string>{"c0", "c05", "c1", "c05", "c0"}));
    EXPECT_EQ(times, (std::vector<float>{0.25f, 0.5f, 1, 1.5f, 2}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, RestartLoopsReplayCallbacksAndNestedSequences) {
    Sequence inner = Tweening::NewSequence().AppendInterval(0.5f).AppendCallback(Mark("in"));
    // One cycle is 0.25 s of interval plus the 0.5 s of inner, so two loops take 1.5 s.
    Sequence outer = Tweening::NewSequence()
                         .InsertCallback(0, Mark("at0"))
                         .AppendInterval(0.25f)
                         .Append(inner)
                         .AppendCallback(Mark("out"))
                         .SetLoops(2);
    h.RunFor(1.5);
    // "in" and "out" both lie at 0.75 s; the nested sequence's callback runs before the one
    // appended after it.
    EXPECT_EQ(events, (std::vector<std::string>{"at0", "in", "out", "at0", "in", "out"}));
    // The second cycle begins at 0.75 s, so its callback at 0 runs in that update.
    EXPECT_EQ(times, (std::vector<float>{0.25f, 0.75f, 0.75f, 0.75f, 1.5f, 1.5f}));
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());  // owned by its sequence, gone with it
}

TEST_F(TweenTest, EaseOverTheWholeSequence) {
    Transform* tr = NewObject("mover");
    // The outer ease bends the playhead itself: half way, InQuad gives 0.5 * 0.5 = 0.25, and the
    // linear move inside is then at 0.25.
    Tweening::NewSequence().Append(LocalMoveX(tr, 1, 1).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    h.Step(2);
    EXPECT_NEAR(tr->localPosition().x, 0.25f, 1e-5f);
}

TEST_F(TweenTest, RewindOfASequenceRestoresValues) {
    Transform* tr = NewObject("mover");
    tr->SetLocalScale({2, 2, 2});
    Sequence s = Tweening::NewSequence()
                     .Append(Scale(tr, 3, 1).SetEase(Ease::Linear))
                     .Append(LocalMoveX(tr, 5, 1).SetEase(Ease::Linear));
    // 1.5 s: the scale part is finished and the move is half way, so the rewind has to undo one
    // completed part and one running part.
    h.Step(6);
    EXPECT_FLOAT_EQ(tr->localScale().x, 3);
    EXPECT_FLOAT_EQ(tr->localPosition().x, 2.5f);
    s.Rewind();
    EXPECT_FLOAT_EQ(tr->localScale().x, 2);
    EXPECT_FLOAT_EQ(tr->localPosition().x, 0);
    EXPECT_FALSE(s.IsPlaying());
    // Rewind leaves the sequence paused, so these steps must not move anything.
    h.Step(2);
    EXPECT_FLOAT_EQ(tr->localScale().x, 2);
    s.Play();
    // Half way from 2 to 3 again, which shows that Play starts from the beginning after a rewind.
    h.Step(2);
    EXPECT_FLOAT_EQ(tr->localScale().x, 2.5f);
}

// A hint loop stopped in the middle of its second pulse: rewind, then kill, puts the scale back.
TEST_F(TweenTest, RewindAndKillOfALoopingPulseInTheMiddle) {
    h.SetFrameTime(0.05);
    Transform* tr = NewObject("hint");
    tr->SetLocalScale({0.8f, 0.8f, 0.8f});
    const float s0 = tr->localScale().x;
    // A cycle is two pulses of 0.5 s and a 4 s interval, 5 s in all.
    Sequence seq = Tweening::NewSequence()
                       .Append(Scale(tr, s0 * 1.05f, 0.25f).SetLoops(2, LoopType::Yoyo))
                       .Append(Scale(tr, s0 * 1.1f, 0.25f).SetLoops(2, LoopType::Yoyo))
                       .AppendInterval(4)
                       .SetLoops(-1);
    h.RunFor(5.6);  // second cycle, in the middle of its second pulse
    // Makes sure the scale is really off its start, or the check after the rewind would prove
    // nothing. 5.6 s is 0.1 s into the second pulse.
    EXPECT_GT(tr->localScale().x, s0 * 1.01f);
    // Must come before Kill: once killed, the handle is stale and can no longer put the scale
    // back.
    seq.Rewind();
    seq.Kill();
    EXPECT_FLOAT_EQ(tr->localScale().x, s0);
    h.Step(3);
    EXPECT_FLOAT_EQ(tr->localScale().x, s0);
    EXPECT_FALSE(seq.IsActive());
}

// A guide cycle over a group with no active child has no length: its start and end
// callbacks run together, once at the next update, or at every loop after the loop's delay.
TEST_F(TweenTest, SequenceOfNoLengthRunsItsCallbacksTogether) {
    // With no parts, the appended callback also lands at 0, so the two run in the order they were
    // added.
    Sequence once = Tweening::NewSequence().InsertCallback(0, Mark("start")).AppendCallback(Mark("end"));
    once.OnComplete(Mark("complete"));
    EXPECT_TRUE(events.empty());
    h.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "complete"}));
    EXPECT_FALSE(once.IsActive());

    events.clear();
    // Cleared together with events, since the two are matched by index.
    times.clear();
    Sequence looped = Tweening::NewSequence().InsertCallback(0, Mark("start")).AppendCallback(Mark("end"));
    // The delay is the only length a loop has, so the loops come 4 s apart.
    looped.SetDelay(4).SetLoops(-1);
    h.RunFor(12);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start", "end", "start", "end"}));
    // Built at 0.25 s on the clock, so the first loop's callbacks run at 0.25 + 4 and the others
    // at 4 s intervals.
    EXPECT_EQ(times, (std::vector<float>{4.25f, 4.25f, 8.25f, 8.25f, 12.25f, 12.25f}));
    EXPECT_TRUE(looped.IsPlaying());
}

TEST_F(TweenTest, SequenceRefusesPartsOnceStartedOrAlreadyRunning) {
    Tween running = FloatTo(1, 1);
    // Starts the tween by itself, which is what makes the Append below refuse it and log a
    // message.
    h.Step();
    Sequence s = Tweening::NewSequence().Append(running);  // already running on its own
    EXPECT_FALSE(running.IsNested());
    EXPECT_TRUE(h.HasLogContaining("Append"));
    s.AppendInterval(1);
    // Starts the sequence. It is 1 s long, so its handle is still live when the two durations are
    // compared.
    h.Step();
    float before = s.Duration();
    s.AppendInterval(5);
    EXPECT_FLOAT_EQ(s.Duration(), before);
}

}  // namespace
}  // namespace tween_test
