/*
 * Plays the small figure's animations on an AnimationState and compares the order of its events
 * with an expected list. The fixture's listeners turn each event into a line such as "start:walk"
 * in log, and the tests step frames of 0.125 s, mostly through the SkeletonAnimation that holds
 * the state. The last tests await an entry from a coroutine on a separate object and log how the
 * wait ended.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/game_object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/testing/harness.h"
#include "skeleton_fixture.h"

namespace engine::skeleton {
namespace {
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class AnimationStateTest : public testing::EngineTest {
protected:
    void SetUp() override {
        h.SetFrameTime(0.125);  // exact in binary, so event and loop boundaries are exact
        go = GameObject::Create("figure");
        sk = go->AddComponent<SkeletonAnimation>();
        sk->SetSkeletonData(test::Figure());
        ASSERT_TRUE(sk->Initialize(false));
        Listen(*sk->state());
    }
    // Listeners belong to one state, so this must be called again once Initialize(true) has given
    // the component a new one. They capture the fixture, and k stays a plain pointer, which works
    // because the callers pass string literals.
    void Listen(AnimationState& st) {
        auto add = [this](const char* k) {
            return [this, k](TrackEntry* e) { log.push_back(std::string(k) + ":" + e->animationName()); };
        };
        st.Start.AddListener(add("start"));
        st.Interrupt.AddListener(add("interrupt"));
        st.End.AddListener(add("end"));
        st.Dispose.AddListener(add("dispose"));
        st.Complete.AddListener(add("complete"));
        st.Event.AddListener([this](TrackEntry*, const Event& ev) { log.push_back("event:" + ev.name); });
    }
    GameObject* go = nullptr;
    SkeletonAnimation* sk = nullptr;
    std::vector<std::string> log;
};

// One table row: first acts on a fresh state and frames pass; then, if set, acts next and
// framesAfter pass. Without it framesAfter is ignored.
struct Sequence {
    const char* name;
    std::function<void(AnimationState&)> first;
    int frames;  // 0.125 s each
    std::function<void(AnimationState&)> then;
    int framesAfter;
    std::vector<std::string> expected;
    std::string currentAfter;  // "" for an empty track
};

TEST_F(AnimationStateTest, SequencesRaiseEventsInDocumentedOrder) {
    // In frames, hello takes 4, walk and idle 8, and walk's footstep comes at 4. The first row's
    // 18 frames are 2.25 s, so walk ends at 1.0 and 2.0 s, with footsteps at 0.5 and 1.5 s. An end
    // that falls exactly on a frame counts as reached.
    const std::vector<Sequence> cases = {
        {"looping walk completes at every loop end, footstep mid-loop",
         [](AnimationState& s) { s.SetAnimation(0, "walk", true); },
         18,
         nullptr,
         0,
         {"start:walk", "event:footstep", "complete:walk", "event:footstep", "complete:walk"},
         "walk"},
        {"non-looping completes once and stays current",
         [](AnimationState& s) { s.SetAnimation(0, "hello", false); },
         16,
         nullptr,
         0,
         {"start:hello", "complete:hello"},
         "hello"},
        {"set over set interrupts, the old one raises nothing further",
         [](AnimationState& s) { s.SetAnimation(0, "walk", true); },
         2,
         [](AnimationState& s) { s.SetAnimation(0, "idle", true); },
         12,
         {"start:walk", "interrupt:walk", "end:walk", "dispose:walk", "start:idle", "complete:idle"},
         "idle"},
        {"add with delay 0 starts at the end of the previous",
         [](AnimationState& s) {
             s.SetAnimation(0, "hello", false);
             // Idle takes over at 0.5 s and ends its first loop at 1.5 s, inside the 14 frames
             // (1.75 s).
             s.AddAnimation(0, "idle", true, 0);
         },
         14,
         nullptr,
         0,
         {"start:hello", "complete:hello", "interrupt:hello", "end:hello", "dispose:hello", "start:idle",
          "complete:idle"},
         "idle"},
        {"add with negative delay starts before the end: hello never completes",
         [](AnimationState& s) {
             s.SetAnimation(0, "hello", false);
             // Counted from hello's end: 0.5 - 0.25 = 0.25 s, two frames in. By 1.0 s idle has
             // played 0.75 s, too short to complete.
             s.AddAnimation(0, "idle", true, -0.25f);
         },
         8,
         nullptr,
         0,
         {"start:hello", "interrupt:hello", "end:hello", "dispose:hello", "start:idle"},
         "idle"},
        {"add after a looping entry waits for the end of its loop",
         [](AnimationState& s) {
             s.SetAnimation(0, "walk", true);
             // Delay 0 means the end of walk's loop at 1.0 s. The 10 frames are 1.25 s, so hello
             // is only halfway through.
             s.AddAnimation(0, "hello", false, 0);
         },
         10,
         nullptr,
         0,
         {"start:walk", "event:footstep", "complete:walk", "interrupt:walk", "end:walk", "dispose:walk", "start:hello"},
         "hello"},
        {"add on an empty track with a delay starts at once and plays after the delay",
         [](AnimationState& s) { s.AddAnimation(0, "hello", false, 0.5f); },
         6,
         nullptr,
         0,
         {"start:hello"},
         "hello"},
        {"set over a chain disposes the queued entry first",
         [](AnimationState& s) {
             s.SetAnimation(0, "hello", false);
             // This entry never starts, so the set that follows gives it a dispose line but no
             // start, interrupt or end.
             s.AddAnimation(0, "idle", true, 0);
             s.SetAnimation(0, "walk", false);
         },
         2,
         nullptr,
         0,
         {"start:hello", "dispose:idle", "interrupt:hello", "end:hello", "dispose:hello", "start:walk"},
         "walk"},
        {"empty animation ends the track's animation at once",
         [](AnimationState& s) { s.SetAnimation(0, "walk", true); },
         2,
         [](AnimationState& s) { s.SetEmptyAnimation(0, 0); },
         8,
         {"start:walk", "interrupt:walk", "end:walk", "dispose:walk", "start:<empty>", "complete:<empty>"},
         "<empty>"},
        {"clear track ends and disposes without interrupt",
         [](AnimationState& s) { s.SetAnimation(0, "walk", true); },
         2,
         [](AnimationState& s) { s.ClearTrack(0); },
         8,
         {"start:walk", "end:walk", "dispose:walk"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sk->Initialize(true));  // a fresh state per case
        // Cleared after reinitialising, so nothing raised while the old state goes away counts for
        // this case.
        log.clear();
        Listen(*sk->state());
        c.first(*sk->state());
        h.Step(c.frames);
        if (c.then) {
            c.then(*sk->state());
            h.Step(c.framesAfter);
        }
        EXPECT_THAT(log, ElementsAreArray(c.expected));
        EXPECT_EQ(sk->AnimationName(0), c.currentAfter);
    }
}

TEST_F(AnimationStateTest, DelayedFirstEntryPlaysAfterItsDelay) {
    auto e = sk->state()->AddAnimation(0, "hello", false, 0.5f);
    h.Step(4);  // 0.5 s: the delay
    // Start was raised as soon as the entry went onto the empty track, but its time stands still
    // until the delay has passed.
    EXPECT_FLOAT_EQ(e->trackTime, 0.0f);
    h.Step(4);  // 0.5 s of play: the end of hello
    EXPECT_THAT(log, ElementsAre("start:hello", "complete:hello"));
}

TEST_F(AnimationStateTest, CustomEventCarriesItsValues) {
    std::vector<Event> got;
    auto e = sk->state()->SetAnimation(0, "walk", false);
    e->Event.AddListener([&](TrackEntry*, const Event& ev) { got.push_back(ev); });
    h.Step(3);  // 0.375 s: not yet
    EXPECT_TRUE(got.empty());
    h.Step(1);  // 0.5 s
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "footstep");
    EXPECT_EQ(got[0].intValue, 3);
    EXPECT_FLOAT_EQ(got[0].floatValue, 0.25f);
    EXPECT_EQ(got[0].stringValue, "left");
    EXPECT_FLOAT_EQ(got[0].time, 0.5f);
}

// The chain idiom: all but the last play once; the last's Start comes once, its Complete every loop.
TEST_F(AnimationStateTest, ChainStartsLastOnceAndCompletesItEveryLoop) {
    // Hello runs to 0.5 s and walk to 1.5 s, so the first step ends just as idle begins. Idle's
    // loops then end at 2.5, 3.5 and 4.5 s, the last exactly on the final frame.
    auto& st = *sk->state();
    st.SetAnimation(0, "hello", false);
    st.AddAnimation(0, "walk", false, 0);
    auto last = st.AddAnimation(0, "idle", true, 0);
    int starts = 0, completes = 0;
    last->Start.AddListener([&](TrackEntry*) { ++starts; });
    last->Complete.AddListener([&](TrackEntry*) { ++completes; });
    h.Step(12);  // 1.5 s: hello and walk done, idle starting
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 0);
    h.Step(24);  // 3 more seconds: idle loops three times
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 3);
}

TEST_F(AnimationStateTest, ReplacedInsideListenerRaisesNothingFurtherInThatUpdate) {
    // A bare state without a component, so one large Update can span several events. Listen goes
    // first so that complete:walk is logged before the listener below replaces walk.
    AnimationState st(test::Figure());
    Listen(st);
    st.SetAnimation(0, "walk", true);
    bool replaced = false;
    st.Complete.AddListener([&](TrackEntry*) {
        if (!replaced) {
            replaced = true;
            st.SetAnimation(0, "idle", true);
        }
    });
    // Left alone, walk would pass footsteps at 0.5 and 1.5 s and ends at 1.0 and 2.0 s. Replaced
    // at the first end, it raises neither of the later two. No complete:idle follows either, so
    // the 1.25 s left over does not play a full loop of idle.
    st.Update(2.25f);  // two loops of walk in one step
    EXPECT_THAT(log, ElementsAre("start:walk", "event:footstep", "complete:walk", "interrupt:walk", "end:walk",
                                 "dispose:walk", "start:idle"));
}

TEST_F(AnimationStateTest, BadNamesAndTracksWarnAndChangeNothing) {
    auto walk = sk->state()->SetAnimation(0, "walk", true);
    h.Step();
    // Both logs are emptied here, so what is counted below comes from the bad calls alone.
    h.ClearLog();
    log.clear();
    EXPECT_EQ(sk->state()->SetAnimation(0, "run", true), nullptr);
    EXPECT_EQ(sk->state()->AddAnimation(0, "run", true, 0), nullptr);
    // Tracks below 0 and a track equal to kMaxTracks are refused with nullptr and a warning.
    EXPECT_EQ(sk->state()->SetAnimation(-1, "walk", true), nullptr);
    EXPECT_EQ(sk->state()->SetAnimation(AnimationState::kMaxTracks, "walk", true), nullptr);
    EXPECT_EQ(h.Logs(LogType::Warning).size(), 4u);
    h.Step();
    EXPECT_EQ(sk->state()->GetCurrent(0), walk);
    EXPECT_EQ(walk->next(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(AnimationStateTest, FrozenComponentHoldsTheChosenFrame) {
    // At time scale 0 the 20 frames, 2.5 s, move nothing, so walk's footstep at 0.5 s and its end
    // at 1.0 s stay unreached. Start is still raised, as it needs no time to pass.
    sk->timeScale = 0;
    auto e = sk->state()->SetAnimation(0, "walk", false);
    e->mixDuration = e->animationEnd();
    e->trackTime = 0.25f;
    h.Step(20);
    EXPECT_FLOAT_EQ(e->trackTime, 0.25f);
    EXPECT_THAT(log, ElementsAre("start:walk"));
}

TEST_F(AnimationStateTest, SkinChangeThroughReinitialisingDropsListeners) {
    sk->state()->SetAnimation(0, "walk", true);
    int oldHandler = 0;
    sk->state()->Event.AddListener([&](TrackEntry*, const Event&) { ++oldHandler; });
    h.Step(4);  // footstep reached once
    ASSERT_EQ(oldHandler, 1);
    AnimationState* before = sk->state();
    sk->initialSkinName = "basic";
    ASSERT_TRUE(sk->Initialize(true));
    EXPECT_NE(sk->state(), before);
    EXPECT_EQ(sk->skeleton()->skinName(), "basic");
    EXPECT_FLOAT_EQ(sk->skeleton()->FindSlot("body")->attachment()->width, 1.5f);
    EXPECT_EQ(sk->AnimationName(), "");  // the new state plays nothing yet
    sk->state()->SetAnimation(0, "walk", true);
    // Two full loops of walk with two footsteps, which the old handler would have counted had it
    // been carried over.
    h.Step(16);
    EXPECT_EQ(oldHandler, 1);

    // An unknown skin keeps the skeleton, its state and its listeners.
    AnimationState* current = sk->state();
    int kept = 0;
    current->Complete.AddListener([&](TrackEntry*) { ++kept; });
    // Initialize still returns true for this name, but it warns, puts the old skin name back and
    // leaves walk running.
    sk->initialSkinName = "gold";
    EXPECT_TRUE(sk->Initialize(true));
    EXPECT_TRUE(h.HasLogContaining("no skin \"gold\""));
    EXPECT_EQ(sk->state(), current);
    EXPECT_EQ(sk->initialSkinName, "basic");
    // Walk stood exactly at the end of its second loop, so 8 frames bring the third end and a
    // single call.
    h.Step(8);
    EXPECT_EQ(kept, 1);
}

TEST_F(AnimationStateTest, DestroyingTheFigureInsideAListenerIsSafe) {
    auto e = sk->state()->SetAnimation(0, "walk", true);
    Ref<GameObject> ref(go);
    e->Event.AddListener([&](TrackEntry*, const Event&) { Object::DestroyImmediate(go); });
    e->Complete.AddListener([&](TrackEntry*) { ADD_FAILURE() << "raised after its figure was destroyed"; });
    // The footstep comes on the fourth frame; two more then run with the figure gone.
    h.Step(6);
    EXPECT_FALSE(ref);
}

// Hosts coroutines on an object apart from the figure, so that they can outlast its destruction.
class Awaiter : public Behaviour {};

// The coroutine frame holds its own shared pointer, so the entry stays alive while the wait is
// suspended. The vector behind log must outlive the coroutine. Any outcome but Completed is logged
// as killed.
Routine AwaitEntry(std::shared_ptr<TrackEntry> e, std::vector<std::string>* log) {
    std::string name = e->animationName();  // the entry's animation goes with its skeleton
    Outcome o = co_await e->Completion();
    log->push_back(std::string(o == Outcome::Completed ? "awaited completed:" : "awaited killed:") + name);
}

TEST_F(AnimationStateTest, AwaitedEntryResumesAfterItsCompleteOrWhenDisposedFirst) {
    auto* host = GameObject::Create("host")->AddComponent<Awaiter>();
    struct Case {
        const char* name;
        bool loop;
        std::function<void(AnimationState&)> then;  // after 2 frames
        std::vector<std::string> expected;
    };
    std::vector<Case> cases{
        {"runs out", false, nullptr, {"start:hello", "complete:hello", "awaited completed:hello"}},
        {"first loop of a looping entry",
         true,
         nullptr,
         {"start:hello", "complete:hello", "awaited completed:hello", "complete:hello"}},
        {"replaced",
         false,
         [](AnimationState& s) { s.SetAnimation(0, "idle", false); },
         {"start:hello", "interrupt:hello", "end:hello", "dispose:hello", "start:idle", "awaited killed:hello"}},
        {"track cleared",
         false,
         [](AnimationState& s) { s.ClearTrack(0); },
         {"start:hello", "end:hello", "dispose:hello", "awaited killed:hello"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ending the previous case's entries and stepping once before the log is cleared keeps
        // their events out of this case.
        sk->state()->ClearTracks();
        h.Step(1);
        log.clear();
        auto e = sk->state()->SetAnimation(0, "hello", c.loop);
        host->StartCoroutine(AwaitEntry(e, &log));
        h.Step(2);
        if (c.then) c.then(*sk->state());
        // Hello ends at frame 4. The looping case runs 2 + 7 = 9 frames and passes a second end at
        // 8, which shows that the wait resumes only once; the others stop at frame 5.
        h.Step(c.loop ? 7 : 3);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(AnimationStateTest, AwaitedEntryOfADestroyedSkeletonReadsAsKilled) {
    auto* host = GameObject::Create("host")->AddComponent<Awaiter>();
    auto e = sk->state()->SetAnimation(0, "walk", false);
    host->StartCoroutine(AwaitEntry(e, &log));
    h.Step(1);
    Object::Destroy(go);
    // Walk was one frame in, far from its end at 1.0 s. These frames let the destruction take
    // effect and the waiting coroutine resume.
    h.Step(3);
    EXPECT_EQ(log.back(), "awaited killed:walk");
}

}  // namespace
}  // namespace engine::skeleton
