// The sound manager on the virtual clock: caps, BGM switching, interval loops, the sweep and
// its callbacks, mute and volume.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "modules/sound/extension.h"
#include "modules/sound/sample_scene.h"
#include "modules/sound/sound_manager.h"
#include "modules/sound/sound_trace.h"

namespace {

using namespace Morvo::Module::Sound;

// One row of a test sheet, with defaults for a simple one-second sound. An overlap of -1 means no
// cap, 0 refuses every play, and a length of 0 gives a row without clips.
struct RowSpec {
    ESoundType type;
    std::string key;
    float length = 1;
    int overlap = -1;
    float volume = 1;
    bool loop = false;
    float interval = 0;
    float delay = 0;
};

class SoundManagerTest : public engine::testing::EngineTest {
protected:
    // Turns the rows into a sheet and hands it to the manager; it must run before a play by key
    // can find anything. Clip names are the key plus "_clip", so a test can tell the recorded file
    // name from the key.
    void Install(const std::vector<RowSpec>& rows) {
        auto sheet = std::make_shared<SoundSourceData>();
        for (auto& r : rows) {
            auto s = std::make_shared<SoundSource>();
            s->type = r.type;
            s->key = r.key;
            s->overlap = r.overlap;
            s->volume = r.volume;
            s->loop = r.loop;
            s->interval = r.interval;
            s->delay = r.delay;
            s->fileName = r.key + "_clip";
            if (r.length > 0) s->clips = {engine::AudioClip::Create(s->fileName, r.length)};
            sheet->Add(s);
        }
        M()->InitSoundSourceData(sheet);
    }
    SoundManager* M() { return SoundManager::Instance(); }
    Extension* X() { return M()->Extension(); }
    // Counts the source objects under one type's root that are still in use, as a check
    // independent of the manager's own overlap counts.
    int Children(ESoundType t) {
        // Objects released this frame are still children until the frame ends.
        int n = 0;
        auto* root = M()->GetRoot(t)->transform();
        for (int i = 0; i < root->childCount(); ++i)
            if (!root->GetChild(i)->gameObject()->GetComponent<SourceObject>()->released()) ++n;
        return n;
    }
    // The argument must not be null, so a test calls this only while the sound is still present.
    engine::AudioSource* Source(SourceObject* so) { return so->GetComponent<engine::AudioSource>(); }
};

TEST_F(SoundManagerTest, NarrationCapAllowsTwoThenOneMoreAfterASweep) {
    Install({{ESoundType::Narration, "line", 1.0f, 2},
             {ESoundType::Narration, "zero", 1.0f, 0},
             {ESoundType::Effect, "free", 1.0f, -1}});
    EXPECT_EQ(X()->Play("line").filename, "line_clip");
    EXPECT_EQ(X()->Play("line").filename, "line_clip");
    // The returned record is how a caller learns of a refusal: an empty file name and a length of
    // 0.
    SourceData third = X()->Play("line");
    EXPECT_TRUE(third.filename.empty());
    EXPECT_EQ(third.length, 0);
    EXPECT_EQ(Children(ESoundType::Narration), 2);
    EXPECT_EQ(M()->GetNarrationByKey("line")->gameObject()->name, "[NARRATION] 0 : line");

    h.RunFor(1.1);  // both ended and swept
    // The sweep gives the places back, so the next play is counted from 0 again.
    EXPECT_EQ(M()->GetOverlapCount(ESoundType::Narration, "line"), 0);
    EXPECT_FALSE(X()->Play("line").filename.empty());
    EXPECT_EQ(M()->GetOverlapCount(ESoundType::Narration, "line"), 1);

    // A cap of 0 refuses every play with an error.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(X()->Play("zero").filename.empty());
    // One error for each refused play, not one for each key.
    EXPECT_EQ(h.CountLog("allowOverlapPlay : Please enter a value other than zero : 0"), 2);
    EXPECT_EQ(M()->GetNarrationByKey("zero"), nullptr);

    // No cap: counted all the same.
    for (int i = 0; i < 5; ++i) X()->Play("free");
    EXPECT_EQ(M()->GetOverlapCount(ESoundType::Effect, "free"), 5);
    h.RunFor(1.1);
    EXPECT_EQ(M()->GetOverlapCount(ESoundType::Effect, "free"), 0);
    EXPECT_EQ(Children(ESoundType::Effect), 0);
}

TEST_F(SoundManagerTest, TraceRecordsOnlyThePlaysThatStartedInOrderWithTheirDelay) {
    Install({{ESoundType::Narration, "line", 1.0f, 1}, {ESoundType::Effect, "tap", 0.2f, -1}});
    // Takes the only place for this key, which is what makes the next play of it fail.
    X()->Play("line");  // before the trace is on: not recorded
    SoundTrace::Enable();
    X()->Play("line");  // capped at one: refused, not recorded
    h.RunFor(0.5);
    M()->PlayEffectByKey("tap", -1, false, 0.25f);
    M()->PlayNarrationByKey("missing");
    // Only "tap" is left: one play came before the trace was on, one was refused and one had no
    // row.
    ASSERT_EQ(SoundTrace::Keys(), std::vector<std::string>{"tap"});
    EXPECT_EQ(SoundTrace::Entries()[0].type, ESoundType::Effect);
    // The time is that of the call, not the 0.75 s at which the delayed sound is heard; the delay
    // is kept apart.
    EXPECT_NEAR(SoundTrace::Entries()[0].time, 0.5f, 1.0f / 60);
    EXPECT_FLOAT_EQ(SoundTrace::Entries()[0].delay, 0.25f);
    // 1.5 s after the first "line", whose 1 s clip has ended and freed its place.
    h.RunFor(1.0);
    X()->Play("line");
    EXPECT_EQ(SoundTrace::Count("line"), 1);
    EXPECT_TRUE(SoundTrace::Played("tap"));
}

TEST_F(SoundManagerTest, SameMusicKeyGivesAnEmptyRecordAndAnotherKeySwitches) {
    Install({{ESoundType::Bgm, "theme", 5.0f, -1, 1, false, 0, 0.7f}, {ESoundType::Bgm, "other", 5.0f}});
    int themeEnds = 0, secondCallback = 0;
    SourceData first = X()->Play("theme", [&] { ++themeEnds; });
    EXPECT_EQ(first.filename, "theme_clip");
    EXPECT_EQ(first.delay, 0);  // not recorded for music
    // The row says loop is false, so looping comes from the type and not from the sheet.
    EXPECT_TRUE(Source(M()->GetBGMByKey("theme"))->loop);

    M()->PauseAllBgm();  // paused still counts as present
    SourceData again = X()->Play("theme", [&] { ++secondCallback; });
    EXPECT_TRUE(again.filename.empty());
    EXPECT_EQ(Children(ESoundType::Bgm), 1);
    M()->ResumeAllBgm();

    // Starting another key removes the old music at once, with no frame in between.
    X()->Play("other");
    EXPECT_EQ(M()->GetBGMByKey("theme"), nullptr);
    ASSERT_NE(M()->GetBGMByKey("other"), nullptr);
    // Longer than the 5 s clip, so the end of the clip is passed once without the music being
    // swept.
    h.RunFor(6);
    // Being switched away is not an end, so the first callback stays silent; the one given with
    // the refused play was never taken up.
    EXPECT_EQ(themeEnds, 0);
    EXPECT_EQ(secondCallback, 0);
    EXPECT_NE(M()->GetBGMByKey("other"), nullptr);  // music loops until switched or stopped
}

TEST_F(SoundManagerTest, IntervalLoopSurvivesStopAllAndSceneLoadsAndEndsOnStop) {
    engine::SceneManager::RegisterScene("SoundTestEmpty", [](engine::Scene&) {});
    Install({{ESoundType::Effect, "drip", 0.5f, -1, 1, true, 1.0f, 0.25f}});
    int plays = 0;
    int lastSeen = -1;
    // Counts a play whenever a different object appears under the key. A gap resets the last id,
    // so it must run after each frame to miss none.
    auto countPlays = [&] {
        auto* so = M()->GetEffectByKey("drip");
        int id = so ? so->GetInstanceID() : -1;
        if (so && id != lastSeen) ++plays;
        lastSeen = id;
    };
    // An interval loop has no single length, so -1 is returned.
    EXPECT_EQ(X()->Play("drip").length, -1);
    EXPECT_EQ(X()->Play("drip").length, -1);          // still one routine
    EXPECT_EQ(M()->GetEffectByKey("drip"), nullptr);  // waits its delay first
    // 240 frames of 1/60 s. The delay comes once and each round is 0.5 s of clip plus 1 s of
    // interval, so plays start at 0.25, 1.75 and 3.25 s.
    for (int i = 0; i < 240; ++i) {
        h.Step();
        countPlays();
    }  // 4 s: a repeat every 1.5 s
    EXPECT_EQ(plays, 3);
    EXPECT_LE(Children(ESoundType::Effect), 1);  // each repeat is swept before the next

    // This stops what is sounding but not the routine that repeats it.
    M()->StopAll();
    h.LoadScene("SoundTestEmpty");
    for (int i = 0; i < 180; ++i) {
        h.Step();
        countPlays();
    }
    // The next 3 s add the starts at 4.75 and 6.25 s, so the rhythm was kept through the stop and
    // the load.
    EXPECT_EQ(plays, 5);
    EXPECT_TRUE(X()->HasIntervalLoop("drip"));

    // Stopping by key is what ends the routine itself.
    X()->Stop("drip");
    EXPECT_FALSE(X()->HasIntervalLoop("drip"));
    h.RunFor(3);
    EXPECT_EQ(M()->GetEffectByKey("drip"), nullptr);
}

TEST_F(SoundManagerTest, EndCallbackComesTheFrameAfterTheEndAndNeverAfterAStop) {
    Install({{ESoundType::Effect, "ding", 0.5f}, {ESoundType::Narration, "late", 0.5f, -1, 1, false, 0, 1.5f}});
    int calls = 0;
    bool objectAliveInCallback = false;
    X()->Play("ding", [&] {
        ++calls;
        // The sound must still be found by its key inside the callback, so the callback has to run
        // before the object is released.
        objectAliveInCallback = M()->GetEffectByKey("ding") != nullptr;
    });
    // A checked reference, because the source is destroyed before the last look at it.
    engine::Ref<engine::AudioSource> src(Source(M()->GetEffectByKey("ding")));
    ASSERT_TRUE(h.RunUntil([&] { return !src->isPlaying(); }, 2));
    EXPECT_EQ(calls, 0);  // ended in this frame's audio step; swept in the next
    h.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(objectAliveInCallback);
    h.Step();
    EXPECT_FALSE(src);

    int stoppedCalls = 0;
    X()->Play("ding", [&] { ++stoppedCalls; });
    h.Step();
    X()->Stop("ding");
    h.RunFor(1);
    EXPECT_EQ(stoppedCalls, 0);

    // A delayed sound counts as playing at once and is not swept before it has played.
    int lateEnds = 0;
    EXPECT_EQ(X()->Play("late", [&] { ++lateEnds; }).delay, 1.5f);
    EXPECT_TRUE(X()->IsPlaying("late"));
    // The end is due at 1.5 + 0.5 = 2 s. This stops at 1.9 s and the next run goes to 2.1 s.
    h.RunFor(1.9);
    EXPECT_TRUE(X()->IsPlaying("late"));
    EXPECT_EQ(lateEnds, 0);
    h.RunFor(0.2);
    EXPECT_EQ(lateEnds, 1);
    EXPECT_FALSE(X()->IsPlaying("late"));
}

TEST_F(SoundManagerTest, StopAllInsideAnEndCallbackKeepsTheCountsRight) {
    Install({{ESoundType::Effect, "short", 0.2f, 3}, {ESoundType::Effect, "long", 5.0f, 3}});
    int longEnds = 0;
    X()->Play("long", [&] { ++longEnds; });
    // The callback changes the set of playing sounds in the middle of the sweep, so the sweep must
    // cope with sounds removed and added under it.
    X()->Play("short", [&] {
        M()->StopAll();
        X()->Play("short");  // a fresh one while the sweep is still running
    });
    // The first "short" ends at about 0.2 s and its replacement at just over 0.4 s, so the
    // replacement is still playing here.
    h.RunFor(0.4);
    // The stopped long sound is not called back, and the callback's own object, stopped by
    // its StopAll, is not counted off again.
    EXPECT_EQ(longEnds, 0);
    EXPECT_EQ(M()->GetOverlapCount(ESoundType::Effect, "long"), 0);
    // The old one is counted off once and the new one counted on. Counting the old one off twice
    // would give 0.
    EXPECT_EQ(M()->GetOverlapCount(ESoundType::Effect, "short"), 1);
    EXPECT_EQ(Children(ESoundType::Effect), 1);

    // A stop in the frame of the sweep, before it runs: no callback, one count off.
    int ends = 0;
    M()->StopAll();
    h.Step();
    X()->Play("short", [&] { ++ends; });
    // Stops in the frame in which the clip ended, before the sweep of the next frame has seen it.
    // The stop that follows falls into that gap.
    ASSERT_TRUE(h.RunUntil([&] { return !Source(M()->GetEffectByKey("short"))->isPlaying(); }, 2));
    X()->Stop("short");
    h.Step(2);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(M()->GetOverlapCount(ESoundType::Effect, "short"), 0);
}

TEST_F(SoundManagerTest, MuteAndVolumeArePerType) {
    Install({{ESoundType::UI, "click", 2.0f, -1, 0.5f}, {ESoundType::Effect, "pop", 2.0f, -1, 0.5f}});
    X()->Play("click");
    X()->Play("pop");
    M()->MuteOnAllUI();
    EXPECT_TRUE(Source(M()->GetUIByKey("click"))->mute);
    EXPECT_FALSE(Source(M()->GetEffectByKey("pop"))->mute);
    M()->StopAllUI();
    SourceData ui = X()->Play("click");
    EXPECT_TRUE(ui.filename.empty());  // UI plays do not record the clip name
    EXPECT_FLOAT_EQ(ui.length, 2.0f);
    // The mute belongs to the type, so it also reaches a source started after it was set.
    EXPECT_TRUE(Source(M()->GetUIByKey("click"))->mute);
    M()->MuteOffAllUI();
    EXPECT_FALSE(Source(M()->GetUIByKey("click"))->mute);

    // The default applies to plays started later, while ChangeVolume acts on what is sounding now.
    // A nullopt leaves that type alone.
    M()->SetDefaultVolume(std::nullopt, std::nullopt, 0.8f);
    M()->ChangeVolume(std::nullopt, std::nullopt, 0.3f);
    // Exactly 0.3: the row's own 0.5 is not multiplied in here, unlike at the start of a play.
    EXPECT_FLOAT_EQ(Source(M()->GetEffectByKey("pop"))->volume, 0.3f);
    EXPECT_FLOAT_EQ(Source(M()->GetUIByKey("click"))->volume, 0.5f);
    M()->StopAllEffect();
    X()->Play("pop");
    // A new play starts at default times row volume, 0.8 * 0.5 = 0.4, and the earlier 0.3 is gone.
    EXPECT_FLOAT_EQ(Source(M()->GetEffectByKey("pop"))->volume, 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(M()->EffectVolume(), 0.8f);
}

TEST_F(SoundManagerTest, FalsePlayConditionSilencesButStillCallsBack) {
    Install({{ESoundType::Effect, "pop", 0.3f}});
    // Held in a shared pointer because the same handle is used later to remove the condition.
    auto never = std::make_shared<const std::function<bool()>>([] { return false; });
    M()->AddPlayCustomCondition(never);
    int ends = 0;
    X()->Play("pop", [&] { ++ends; });
    EXPECT_FLOAT_EQ(Source(M()->GetEffectByKey("pop"))->volume, 0);
    EXPECT_TRUE(
        h.HasLog("SoundManager => 사운드 출력조건이 맞지 않아 사운드가 출력되지 않습니다.", engine::LogType::Log));
    // The silent sound still runs its 0.3 s, so code waiting for its end is not left hanging.
    h.RunFor(0.5);
    EXPECT_EQ(ends, 1);
    M()->RemovePlayCustomCondition(never);
    X()->Play("pop");
    EXPECT_FLOAT_EQ(Source(M()->GetEffectByKey("pop"))->volume, 1);
}

TEST_F(SoundManagerTest, MissingSheetOrKeyIsLoggedAndPlaysNothing) {
    // Comes before Install on purpose, while there is no sheet at all.
    EXPECT_TRUE(M()->PlayEffectByKey("pop").filename.empty());
    EXPECT_TRUE(h.HasLog("_soundSourceDatas is null. 먼저 InitSoundSourceData를 호출하세요.", engine::LogType::Error));
    EXPECT_TRUE(X()->Play("pop").filename.empty());
    EXPECT_TRUE(h.HasLog("사운드 소스를 찾을 수 없습니다. pop", engine::LogType::Error));

    Install({{ESoundType::Effect, "silent", 0.0f}});  // a row without clips
    // The row is found but has nothing to play, so the result is the same empty record as for a
    // missing key.
    EXPECT_TRUE(X()->Play("silent").filename.empty());
    EXPECT_TRUE(M()->PlayNarrationByKey("gone").filename.empty());
    EXPECT_TRUE(h.HasLog("SoundSource is null. 사운드를 찾을 수 없습니다. : gone", engine::LogType::Error));
    EXPECT_EQ(Children(ESoundType::Effect) + Children(ESoundType::Narration), 0);
}

TEST_F(SoundManagerTest, DemoSceneInstallsItsSheetAndPlaysEachType) {
    // The scene has to be registered before it can be loaded by name.
    RegisterSoundScenes();
    h.LoadScene("SoundSampleScene");
    auto* demo = engine::FindObjectOfType<SampleScene>();
    ASSERT_NE(demo, nullptr);
    demo->PlayBgm();
    demo->PlayNarration();
    demo->PlayEffect();
    demo->PlayUI();
    demo->PlayIntervalEffect();
    EXPECT_NE(M()->GetBGMByKey("sample_bgm"), nullptr);
    EXPECT_NE(M()->GetNarrationByKey("sample_narration"), nullptr);
    EXPECT_NE(M()->GetEffectByKey("sample_effect"), nullptr);
    EXPECT_NE(M()->GetUIByKey("sample_ui"), nullptr);
    // The loop is checked through its routine, since its sound may not have started yet.
    EXPECT_TRUE(X()->HasIntervalLoop("sample_effect_interval"));
    demo->Mute(ESoundType::Bgm, true);
    EXPECT_TRUE(M()->OnMuteBgm());
    demo->StopIntervalEffect();
    EXPECT_FALSE(X()->HasIntervalLoop("sample_effect_interval"));
    // One frame passes before the root's name is read; with one music playing it carries a 1.
    h.Step();
    EXPECT_EQ(M()->GetRoot(ESoundType::Bgm)->name, "===[Bgm](1)==========================================");
}

// An empty behaviour that serves only as a host for coroutines.
class Awaiter : public engine::Behaviour {};

// Waits for a sound to finish and logs how it went. The completion and the label are taken by
// value because the coroutine outlives the caller's temporaries; the log is a pointer and must
// outlive the coroutine.
engine::Routine AwaitEnd(engine::Completion c, std::vector<std::string>* log, std::string what) {
    engine::Outcome o = co_await c;
    log->push_back(what + (o == engine::Outcome::Completed ? " ended" : " stopped"));
}

TEST_F(SoundManagerTest, AwaitedPlayResumesAfterItsEndCallbackOrOnAStop) {
    Install({{ESoundType::Narration, "line", 1.0f}, {ESoundType::Effect, "tap", 1.0f}});
    auto* host = engine::GameObject::Create("host")->AddComponent<Awaiter>();
    std::vector<std::string> log;
    SourceData line = X()->Play("line", [&] { log.push_back("line callback"); });
    SourceData tap = X()->Play("tap", [&] { log.push_back("tap callback"); });
    host->StartCoroutine(AwaitEnd(line.ended, &log, "line"));
    host->StartCoroutine(AwaitEnd(tap.ended, &log, "tap"));
    // A play that never started hands back a completion that is already settled, so this routine
    // runs to its end inside StartCoroutine and logs before a frame has passed.
    host->StartCoroutine(AwaitEnd(X()->Play("missing").ended, &log, "missing"));
    EXPECT_EQ(log, std::vector<std::string>{"missing stopped"});
    h.RunFor(0.5);
    // A stop wakes the waiting routine with a different outcome but does not run the end callback,
    // so no "tap callback" appears.
    M()->StopEffectByKey("tap");
    h.RunFor(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"missing stopped", "tap stopped"}));
    // 1.2 s in all, past the 1 s clip. The callback comes first and the waiting routine after it,
    // so the routine can rely on what the callback did.
    h.RunFor(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"missing stopped", "tap stopped", "line callback", "line ended"}));
}

}  // namespace
