// Fades with a peak, real-time delayed calls and sounds with completion, on the virtual clock.
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "tests/game/common/common_fixture.h"

namespace common_test {
namespace {

using Top::Common::TidlowCommon;

// Adds nothing to the base. The tests read the fade through FadeAlpha() and Blocked().
class FadeTest : public CommonTest {};

TEST_F(FadeTest, WhiteFadeCallsBackAtThePeakAndWhenClear) {
    bool peak = false, clear = false;
    // -1 stays in place until the callback runs, so a missing call cannot pass for a real reading.
    float peakAlpha = -1, peakTime = -1;
    bool blockedAtPeak = true;
    const float t0 = engine::Time::time;
    TidlowCommon::FadeInWithWhite(
        [&] {
            peak = true;
            peakAlpha = FadeAlpha();
            peakTime = engine::Time::time - t0;
            // Block and alpha are sampled inside the callback, since both may have changed by the
            // time RunUntil returns.
            blockedAtPeak = Blocked();
        },
        0.8f, [&] { clear = true; });
    // Touches are blocked within the call itself, before a frame has run.
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(peak);

    h.RunFor(0.4);
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(peak);

    ASSERT_TRUE(h.RunUntil([&] { return peak; }, 2));
    EXPECT_NEAR(peakTime, 0.8f, 0.05f);
    EXPECT_FLOAT_EQ(peakAlpha, 1.0f);  // the caller still sees a fully white screen
    // The block is already lifted when the peak callback runs, so input is open again while the
    // white is still clearing.
    EXPECT_FALSE(blockedAtPeak);
    EXPECT_FALSE(clear);

    ASSERT_TRUE(h.RunUntil([&] { return clear; }, 2));
    // The 0.8 s applies to each direction, so the screen is clear at 1.6 s.
    EXPECT_NEAR(engine::Time::time - t0, 1.6f, 0.06f);
    EXPECT_NEAR(FadeAlpha(), 0.0f, 1e-4f);
    EXPECT_FALSE(Blocked());
}

TEST_F(FadeTest, AdFadeRestoresFullVolumeAtThePeakBeforeTheCallback) {
    // A lowered volume to start from, so that the return to 1 can be observed.
    engine::AudioListener::volume = 0.2f;
    float volumeInCallback = -1;
    TidlowCommon::AdFadeInWithWhite([&] { volumeInCallback = engine::AudioListener::volume; });
    // Still short of the peak, where the volume must be unchanged.
    h.RunFor(0.7);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.2f);
    ASSERT_TRUE(h.RunUntil([&] { return volumeInCallback >= 0; }, 2));
    EXPECT_FLOAT_EQ(volumeInCallback, 1.0f);
}

TEST_F(FadeTest, ColourFadeUsesItsColourAndBothDurations) {
    float peakAt = -1, clearAt = -1;
    const float t0 = engine::Time::time;
    // The two durations are the rise and the fall: the peak comes at 0.5 s and the end at 0.5 +
    // 1.0 = 1.5 s.
    TidlowCommon::FadeInWithColor(
        {1, 0, 0, 1}, 0.5f, 1.0f, [&] { peakAt = engine::Time::time - t0; },
        [&] { clearAt = engine::Time::time - t0; });
    // Gives the fade a frame before its colour is read. Alpha is not compared, as it is still
    // moving.
    h.Step();
    auto c = Morvo::Module::ScreenEffect::ScreenEffectManager::Instance()->Fade()->image()->color();
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.b, 0);
    ASSERT_TRUE(h.RunUntil([&] { return clearAt >= 0; }, 3));
    EXPECT_NEAR(peakAt, 0.5f, 0.05f);
    EXPECT_NEAR(clearAt, 1.5f, 0.06f);
}

TEST_F(FadeTest, FadeInLeavesTheBlockOnUntilTheFadeOut) {
    bool in = false, out = false;
    TidlowCommon::JustFadeInWhite([&] { in = true; });
    ASSERT_TRUE(h.RunUntil([&] { return in; }, 2));
    // Unlike FadeInWithWhite, which lifts the block at its peak, this one keeps it after its
    // callback, and the screen stays fully white.
    EXPECT_TRUE(Blocked());
    EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f);
    TidlowCommon::JustFadeOutWhite([&] { out = true; });
    h.RunFor(0.4);
    EXPECT_TRUE(Blocked());  // the fade out does not switch it, it only lifts it at the end
    ASSERT_TRUE(h.RunUntil([&] { return out; }, 2));
    EXPECT_FALSE(Blocked());
    EXPECT_NEAR(FadeAlpha(), 0.0f, 1e-4f);
}

class DelayTest : public CommonTest {};

TEST_F(DelayTest, RunsFromALaterUpdateInRealTimeAndCanBeCancelled) {
    int zero = 0;
    // Even a delay of zero waits for the next update, so a caller can finish its own work before
    // the callback runs.
    TidlowCommon::DelayCallback(0, [&] { ++zero; });
    EXPECT_EQ(zero, 0);  // never inside the call
    h.Step();
    EXPECT_EQ(zero, 1);
    h.RunFor(0.5);
    EXPECT_EQ(zero, 1);  // killed once it has run

    // A slowed game clock does not stretch it.
    engine::Time::timeScale = 0.25f;
    bool slow = false;
    TidlowCommon::DelayCallback(1, [&] { slow = true; });
    // At a scale of 0.25 the game clock covers only about 0.28 s of the 1.1 s run here, yet the
    // callback arrives at 1 s.
    h.RunFor(0.9);
    EXPECT_FALSE(slow);
    h.RunFor(0.2);
    EXPECT_TRUE(slow);
    engine::Time::timeScale = 1;

    bool cancelled = false;
    auto t = TidlowCommon::DelayCallback(0.5f, [&] { cancelled = true; });
    // Killed at 0.2 s of 0.5 s, then watched well past the time it was due.
    h.RunFor(0.2);
    t.Kill();
    h.RunFor(1);
    EXPECT_FALSE(cancelled);
}

TEST_F(DelayTest, AnEmptyCallbackIsRefused) {
    auto t = TidlowCommon::DelayCallback(0.1f, {});
    // A refused call still returns a handle that can be queried, and it is simply inactive.
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(h.HasLogContaining("DelayCallback: no callback"));
}

// Works with a sheet of three rows. Only the narration row has two clips of different length,
// which shows which clip the wait is taken from.
class PlaySoundTest : public CommonTest {
protected:
    void SetUp() override {
        // The base registers and loads the common scene first, and the sheet is handed to the
        // sound manager after that.
        CommonTest::SetUp();
        InstallSheet({{ESoundType::Narration, "narr", {1.0f, 3.0f}},
                      {ESoundType::UI, "click", {0.5f}},
                      {ESoundType::Bgm, "bgm", {30.0f}}});
    }
};

TEST_F(PlaySoundTest, WaitsTheRowsFirstClipFromTheNextUpdate) {
    // Seeds until the row's longer second clip is the one that plays: the wait still follows
    // the first clip.
    bool sawLongClip = false;
    // Stops at the first seed that picks the 3 s clip. The check after the loop makes sure one of
    // the 31 seeds did, or the main case would go untested.
    for (uint32_t seed = 1; seed < 32 && !sawLongClip; ++seed) {
        engine::Random::InitState(seed);
        float doneAt = -1;
        // Taken from the unscaled clock, the one the callback's time is read from as well.
        const float t0 = engine::Time::unscaledTime;
        TidlowCommon::PlaySound("narr", 0, [&] { doneAt = engine::Time::unscaledTime - t0; });
        EXPECT_EQ(Playing(ESoundType::Narration), 0);  // not inside the call
        h.Step();
        auto* so = Morvo::Module::Sound::SoundManager::Instance()->GetNarrationByKey("narr");
        // Fatal on failure, because the next line dereferences the pointer.
        ASSERT_NE(so, nullptr);
        sawLongClip = so->GetComponent<engine::AudioSource>()->clip->length == 3.0f;
        ASSERT_TRUE(h.RunUntil([&] { return doneAt >= 0; }, 5));
        // Holds for either clip: with the 3 s one playing, the callback still comes after 1 s.
        EXPECT_NEAR(doneAt, 1.0f, 0.05f);
        // Stops the sound and steps two frames so its audio object is swept, because the next seed
        // expects a count of 0 right after its call.
        Morvo::Module::Sound::SoundManager::Instance()->StopAll();
        h.Step(2);
    }
    EXPECT_TRUE(sawLongClip);
}

TEST_F(PlaySoundTest, StartsAfterItsDelay) {
    TidlowCommon::PlaySound("narr", 0.5f);
    // The checks at 0.4 s and 0.6 s lie on either side of the 0.5 s delay.
    h.RunFor(0.4);
    EXPECT_EQ(Playing(ESoundType::Narration), 0);
    h.RunFor(0.2);
    EXPECT_EQ(Playing(ESoundType::Narration), 1);
}

TEST_F(PlaySoundTest, CallsBackAtOnceWhenNoClipWasStarted) {
    // The music is already playing, so the "bgm" case asks for a key that is in use.
    Morvo::Module::Sound::SoundManager::Instance()->Extension()->Play("bgm");
    struct Case {
        std::string key;
        ESoundType type;
        int playingAfter;
    };
    // None of these waits for a clip: "click" does start, but its 0.5 s are not waited for, "bgm"
    // stays at one audio object, and the unknown key adds none.
    for (const Case& c : {Case{"click", ESoundType::UI, 1}, Case{"bgm", ESoundType::Bgm, 1},
                          Case{"no_such_key", ESoundType::Effect, 0}}) {
        SCOPED_TRACE(c.key);
        bool done = false;
        TidlowCommon::PlaySound(c.key, 0, [&] { done = true; });
        // Even with nothing to wait for, the callback comes from the next update and not from
        // inside the call.
        EXPECT_FALSE(done);
        h.Step();
        EXPECT_TRUE(done);
        EXPECT_EQ(Playing(c.type), c.playingAfter);
    }
}

TEST_F(PlaySoundTest, ACallbackOfAnEndedSceneIsNotReached) {
    // The caller guards its capture; the pending wait then finds nothing to call.
    auto* obj = Obj("Stage");
    engine::Ref<GameObject> ref(obj->gameObject());
    int calls = 0;
    // Guard ties the callback to the object: once the scene change has removed it, the call is
    // dropped.
    TidlowCommon::PlaySound("narr", 0, engine::Guard(ref, [&] { ++calls; }));
    h.Step();
    h.LoadScene("OtherScene");
    // Longer than the 1 s wait, so a callback that survived the scene change would have been
    // counted.
    h.RunFor(1.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(PlaySoundTest, SequenceSoundRepeatsAfterEachWait) {
    // A wait of 1 s comes before each of the two plays, so they start at about 1 s and 2 s. The
    // checks fall at 0.9, 1.1 and 2.1 s.
    auto seq = TidlowCommon::SequenceSound("narr", 1, 2);
    h.RunFor(0.9);
    EXPECT_EQ(Playing(ESoundType::Narration), 0);
    h.RunFor(0.2);
    EXPECT_EQ(Playing(ESoundType::Narration), 1);
    h.RunFor(1.0);
    EXPECT_EQ(Morvo::Module::Sound::SoundManager::Instance()->GetOverlapCount(ESoundType::Narration, "narr"), 2);
    h.RunFor(2);
    // At about 4.1 s both rounds are over and the sequence has ended by itself.
    EXPECT_FALSE(seq.IsActive());
}

// Has no behaviour of its own and only gives the tests a component to start coroutines on.
class Awaiter : public engine::Behaviour {};

// Callbacks write to log alone while AwaitFade writes to both, so the two vectors need not line
// up: with four log entries, at[0] is still the peak and at[1] the end.
struct Moments {
    std::vector<std::string> log;
    std::vector<float> at;
};

// The steps are taken by value, so the suspended routine keeps its own copy. The Moments object is
// only pointed to and must outlive the routine.
engine::Routine AwaitFade(TidlowCommon::FadeSteps f, Moments* m) {
    const float t0 = engine::Time::time;
    // The await also returns when the fade is killed, and the outcome tells the two cases apart.
    auto peak = co_await f.peak;
    m->log.push_back(peak == engine::Outcome::Completed ? "peak" : "peak killed");
    m->at.push_back(engine::Time::time - t0);
    auto end = co_await f.end;
    m->log.push_back(end == engine::Outcome::Completed ? "end" : "end killed");
    m->at.push_back(engine::Time::time - t0);
}

TEST_F(FadeTest, AwaitedWhiteFadeResumesAtThePeakAfterItsCallbackAndAtTheEnd) {
    auto* host = GameObject::Create("host")->AddComponent<Awaiter>();
    Moments m;
    host->StartCoroutine(AwaitFade(TidlowCommon::FadeInWithWhite([&] { m.log.push_back("peak callback"); }, 0.8f,
                                                                 [&] { m.log.push_back("end callback"); }),
                                   &m));
    h.RunFor(2);
    // At both points the plain callback runs before the awaiting routine resumes, so a routine can
    // rely on what the callback has done.
    ASSERT_EQ(m.log, (std::vector<std::string>{"peak callback", "peak", "end callback", "end"}));
    EXPECT_NEAR(m.at[0], 0.8f, 0.05f);
    EXPECT_NEAR(m.at[1], 1.6f, 0.06f);

    // A one-way fade's peak is its end; a killed fade tween reads as killed.
    Moments one, cut;
    host->StartCoroutine(AwaitFade(TidlowCommon::JustFadeInWhite(), &one));
    h.RunFor(1);
    EXPECT_EQ(one.log, (std::vector<std::string>{"peak", "end"}));
    host->StartCoroutine(AwaitFade(TidlowCommon::FadeInWithColor(engine::Color::black()), &cut));
    // Stops before the peak, so neither step has completed when the tweens are killed.
    h.RunFor(0.3);
    engine::tween::Tweening::KillAll();
    h.Step(2);
    // Both awaits resume with a killed outcome, so the routine runs to its end instead of staying
    // suspended.
    EXPECT_EQ(cut.log, (std::vector<std::string>{"peak killed", "end killed"}));
}

engine::Routine AwaitSound(engine::Completion c, std::vector<std::string>* log) {
    auto o = co_await c;
    log->push_back(o == engine::Outcome::Completed ? "awaited" : "killed");
}

TEST_F(PlaySoundTest, AwaitedPlaySoundResumesWhenItsCallbackWouldRun) {
    auto* host = GameObject::Create("host")->AddComponent<Awaiter>();
    std::vector<std::string> log;
    const float t0 = engine::Time::unscaledTime;
    float at = -1;
    // The UI clip is not waited for, so the routine resumes after the 0.2 s delay, right behind
    // the callback.
    host->StartCoroutine(AwaitSound(TidlowCommon::PlaySound("click", 0.2f, [&] { log.push_back("callback"); }), &log));
    ASSERT_TRUE(h.RunUntil([&] { return log.size() == 2; }, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "awaited"}));
    log.clear();
    // The lambda captures nothing and takes its data as parameters. Parameters are copied into the
    // coroutine's frame, whereas captures would vanish with the temporary lambda at the end of
    // this statement.
    host->StartCoroutine([](engine::Completion c, std::vector<std::string>* l, float* when) -> engine::Routine {
        co_await c;
        l->push_back("narration over");
        *when = engine::Time::unscaledTime;
    }(TidlowCommon::PlaySound("narr"), &log, &at));
    ASSERT_TRUE(h.RunUntil([&] { return !log.empty(); }, 5));
    // t0 dates from before the first sound, so the total is its 0.2 s delay plus the 1.0 s of the
    // narration row's first clip.
    EXPECT_NEAR(at - t0, 0.2f + 1.0f, 0.1f);
}
}  // namespace
}  // namespace common_test
