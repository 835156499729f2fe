// Placeholder sound: which sources are heard, how loud, and for how long.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/sdl/tone_mixer.h"
#include "engine/core/game_object.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using sdl::ToneMixer;
using sdl::Voice;

// Frame counts below follow from this rate: 4410 frames are 100 ms, and kRate / 20 is 50 ms.
constexpr int kRate = 44100;

// The bounds index samples, not frames, so in stereo a frame takes two. An empty range gives 0,
// the same as silence.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

std::vector<float> Mix(ToneMixer& m, int frames, int channels = 1) {
    std::vector<float> out(static_cast<size_t>(frames * channels), 7.0f);  // junk: Mix must overwrite it
    m.Mix(out.data(), frames, channels, kRate);
    return out;
}

TEST(ToneMixerTest, VoicesSoundAtTheirVolumeForTheirClipsLength) {
    ToneMixer m;
    EXPECT_EQ(Peak(Mix(m, 512)), 0.0f);  // nothing playing: silence

    m.SetVoices({Voice{1, 440, 1.0f, 0.5, 2.0, false, 1}});
    float full = Peak(Mix(m, 4410));
    // 100 ms at 440 Hz holds 44 full waves, enough for some sample to land close to the crest.
    EXPECT_GT(full, ToneMixer::kAmplitude * 0.9f);
    EXPECT_LE(full, ToneMixer::kAmplitude + 1e-6f);

    m.SetVoices({Voice{1, 440, 0.25f, 0.5, 2.0, false, 1}});
    EXPECT_NEAR(Peak(Mix(m, 4410)), full * 0.25f, full * 0.02f);

    // 50 ms left of the clip: sound first, then silence, without a jump at either end.
    m.SetVoices({Voice{2, 440, 1.0f, 1.95, 2.0, false, 1}});
    // The clip has 2.0 - 1.95 = 0.05 s left, which is 2205 of these 4410 frames. The last 20
    // frames before that point must already be nearly silent, or the cut would click; the one
    // extra frame allows for rounding.
    std::vector<float> tail = Mix(m, kRate / 10);
    EXPECT_GT(Peak(tail, 0, kRate / 40), 0.05f);
    EXPECT_EQ(Peak(tail, kRate / 20 + 1), 0.0f);
    EXPECT_LT(Peak(tail, kRate / 20 - 20, kRate / 20 + 1), 0.01f);

    // A looping voice goes on past its length; stereo gets the same tone on both sides.
    m.SetVoices({Voice{3, 330, 1.0f, 0.95, 1.0, true, 1}});
    std::vector<float> st = Mix(m, kRate / 5, 2);
    // Sample 8820 of the interleaved buffer is frame 4410, 100 ms in. Having started at 0.95 s,
    // the voice is then at 1.05 s, past its length of 1.0 s.
    EXPECT_GT(Peak(st, kRate / 5, kRate / 5 * 2), 0.05f);
    for (size_t i = 0; i < st.size(); i += 2) ASSERT_EQ(st[i], st[i + 1]);
}

class ToneCollectTest : public testing::EngineTest {};

TEST_F(ToneCollectTest, OnlyPlayingAudibleSourcesAreHeard) {
    GameObject* go = GameObject::Create("Speaker");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = AudioClip::Create("bgm_test", 3.0f);
    src->volume = 0.5f;
    EXPECT_TRUE(ToneMixer::Collect().empty());  // not started

    src->Play();
    h.Step();
    auto v = ToneMixer::Collect();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_FLOAT_EQ(v[0].volume, 0.5f);
    EXPECT_DOUBLE_EQ(v[0].length, 3.0);
    EXPECT_EQ(v[0].frequency, ToneMixer::FrequencyFor("bgm_test"));

    struct Case {
        const char* name;
        void (*set)(AudioSource*);
        void (*undo)(AudioSource*);
    };
    // The cases share one source and the static AudioListener, so each must undo its change.
    // Finding the voice again afterwards shows that this case alone caused the silence.
    const Case silent[] = {
        {"muted", [](AudioSource* s) { s->mute = true; }, [](AudioSource* s) { s->mute = false; }},
        {"master volume zero", [](AudioSource*) { AudioListener::volume = 0; },
         [](AudioSource*) { AudioListener::volume = 1; }},
        {"listener paused", [](AudioSource*) { AudioListener::pause = true; },
         [](AudioSource*) { AudioListener::pause = false; }},
        {"source paused", [](AudioSource* s) { s->Pause(); }, [](AudioSource* s) { s->UnPause(); }},
    };
    for (const Case& c : silent) {
        c.set(src);
        EXPECT_TRUE(ToneMixer::Collect().empty()) << c.name;
        c.undo(src);
        EXPECT_EQ(ToneMixer::Collect().size(), 1u) << c.name;
    }
    AudioListener::volume = 0.5f;
    ASSERT_EQ(ToneMixer::Collect().size(), 1u);
    // Source and listener volumes multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(ToneMixer::Collect()[0].volume, 0.25f);

    h.RunFor(3.5);  // the clip has ended
    EXPECT_TRUE(ToneMixer::Collect().empty());

    // A start scheduled for later makes no sound until it comes.
    src->PlayDelayed(0.5f);
    // isPlaying() is already true during the delay, so Collect cannot go by it alone and has to
    // leave out a source whose start is still ahead.
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(ToneMixer::Collect().empty());
    // 0.6 s passes the 0.5 s delay and lands about 0.1 s into the 3 s clip, well before its end.
    h.RunFor(0.6);
    EXPECT_EQ(ToneMixer::Collect().size(), 1u);
}

}  // namespace
}  // namespace engine
