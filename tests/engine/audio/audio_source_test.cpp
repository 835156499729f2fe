/*
 * Checks when an audio source starts, holds, loops and ends, and where clips get their lengths.
 * The fixture gives a source a one-second clip and moves the audio clock in fixed steps, so each
 * expected position is a count of steps. Nothing has to be heard: play state and position are read
 * from the source itself. The clip tests read lengths from a manifest or from a clip file in the
 * resources folder.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

class AudioSourceTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // 0.125 is a power of two, so sums of steps carry no rounding error and a clip ends on
        // exactly the eighth step.
        h.SetFrameTime(0.125);  // exact steps of the audio clock
        go = GameObject::Create("voice");
        src = go->AddComponent<AudioSource>();
        src->clip = AudioClip::Create("beep", 1.0f);
    }
    GameObject* go = nullptr;
    AudioSource* src = nullptr;
};

TEST_F(AudioSourceTest, ScheduledStartRunsOnTheAudioClockWhateverTheTimeScale) {
    // Game time runs at half speed here, so a source that followed it would start and end late.
    Time::timeScale = 0.5f;
    h.Step(2);
    double start = AudioSettings::dspTime() + 0.5;
    src->PlayScheduled(start);
    EXPECT_TRUE(src->isPlaying());  // scheduled counts as playing
    h.Step(2);                      // 0.25 s in: still waiting
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(src->isWaitingToStart());
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
    h.Step(4);  // 0.25 s after the start
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FALSE(src->isWaitingToStart());
    EXPECT_FLOAT_EQ(src->time(), 0.25f);
    h.Step(5);  // 0.875 s after the start
    EXPECT_TRUE(src->isPlaying());
    h.Step(1);  // the clip's 1 s has passed on the audio clock (only 0.75 s of game time)
    EXPECT_FALSE(src->isPlaying());
    // Twelve steps have passed since the start was set: 12 x 0.125 = 1.5 s, which is the 0.5 s
    // wait plus the 1 s clip.
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), start + 1.0);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPushesTheEnd) {
    src->Play();
    h.Step(2);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    // Eight steps are a full second, more than the 0.75 s left to play, so a pause that did not
    // move the end would let the clip run out here.
    h.Step(8);
    EXPECT_FLOAT_EQ(src->time(), 0.25f);
    src->UnPause();
    // Five steps add 0.625 s to the held 0.25 s, giving 0.875 s; one more step reaches the end,
    // and the position returns to 0.
    h.Step(5);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.875f);
    h.Step(1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
}

TEST_F(AudioSourceTest, DelayedPausedBeforeItsStartKeepsItsRemainingWait) {
    src->PlayDelayed(0.5f);
    h.Step(2);
    src->Pause();
    // Half of the 0.5 s delay is used up before the pause. This second of paused time must not
    // count towards the other half.
    h.Step(8);
    src->UnPause();
    h.Step(2);  // the remaining 0.25 s of wait
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
    h.Step(2);
    EXPECT_FLOAT_EQ(src->time(), 0.25f);
}

TEST_F(AudioSourceTest, LoopPitchStopAndVolume) {
    src->loop = true;
    src->pitch = 2;
    src->Play();
    h.Step(10);  // 1.25 s at double rate: 2.5 s of clip, wrapped
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.5f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    src->volume = 0.8f;
    AudioListener::volume = 0.5f;
    // The source's volume is multiplied by the listener's: 0.8 x 0.5 = 0.4. Muting gives 0
    // whatever the two are.
    EXPECT_FLOAT_EQ(src->effectiveVolume(), 0.4f);
    src->mute = true;
    EXPECT_FLOAT_EQ(src->effectiveVolume(), 0.0f);
}

TEST_F(AudioSourceTest, NothingToPlayWarnsAndStaysSilent) {
    src->clip = nullptr;
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    src->clip = AudioClip::Create("beep", 1.0f);
    src->SetEnabled(false);
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    // One warning is for the missing clip and one for the disabled source.
    EXPECT_EQ(h.Logs(LogType::Warning).size(), 2u);

    // Disabling a playing source stops it; destroying one while playing leaves the mixer sound.
    src->SetEnabled(true);
    src->Play();
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);
    src->Play();
    // The source is destroyed with its object, so neither go nor src may be used after this. The
    // steps that follow run the mixer without it.
    Object::DestroyImmediate(go);
    h.Step(10);
    EXPECT_TRUE(AudioMixer::sources().empty());
}

using AudioClipTest = testing::EngineTest;

// This test sets no content path of its own, so it depends on the manifest of the content folder
// in use having these clips.
TEST_F(AudioClipTest, LengthsComeFromTheManifest) {
    auto c = AudioClip::Load("toilet_1_guide");
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->length, 1.6f);
    EXPECT_EQ(c->name, "toilet_1_guide");
    EXPECT_EQ(AudioClip::Load("toilet_1_guide"), c);
    EXPECT_EQ(AudioClip::Load("bgm_toilet_02")->channels, 2);
    EXPECT_EQ(AudioClip::Load("no_such_clip"), nullptr);
    EXPECT_TRUE(h.HasLogContaining("no_such_clip"));
}

TEST_F(AudioClipTest, BadManifestEntriesAreRefused) {
    std::filesystem::path root = h.dataDir() + "/content";
    std::filesystem::create_directories(root / "audio");
    // Only the first entry is usable; the others have a negative length, a length that is text,
    // and no length at all.
    std::ofstream(root / "audio" / "clips.json")
        << R"({"clips": {"ok": {"length": 2}, "neg": {"length": -1}, "text": {"length": "long"}, "none": {}}})";
    // The manifest has to be in place before a clip is loaded from this root.
    Application::contentPath = root.string();
    EXPECT_FLOAT_EQ(AudioClip::Load("ok")->length, 2.0f);
    for (const char* n : {"neg", "text", "none"}) {
        SCOPED_TRACE(n);
        h.ClearLog();
        EXPECT_EQ(AudioClip::Load(n), nullptr);
        EXPECT_EQ(h.Logs(LogType::Warning).size(), 1u);
    }
    // This clip is not in the manifest. It has its own file, takes its name from the file name,
    // and is loaded through Resources.
    std::filesystem::create_directories(root / "resources" / "Sound");
    std::ofstream(root / "resources" / "Sound" / "pop.clip.json") << R"({"length": 0.3})";
    auto pop = Resources::Load<AudioClip>("Sound/pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->name, "pop");
    EXPECT_FLOAT_EQ(pop->length, 0.3f);
}

}  // namespace
}  // namespace engine
