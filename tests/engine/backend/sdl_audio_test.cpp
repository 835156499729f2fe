#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/testing/harness.h"

namespace {

// A device that cannot open (ALSA asked for a device name that does not exist) gives the one
// warning and nothing from the sound libraries on the console.
class SdlAudioTest : public engine::testing::EngineTest {};

TEST_F(SdlAudioTest, NoDeviceIsOneWarningAndNoLibraryNoise) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "zaridar_no_such_device", 1);
    engine::sdl::SdlAudio audio;
    ::testing::internal::CaptureStderr();
    bool opened = audio.Open();
    std::string err = ::testing::internal::GetCapturedStderr();
    audio.Close();
    unsetenv("AUDIODEV");
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_FALSE(opened);
    EXPECT_EQ(err, "");  // the harness keeps the warning in its capture instead of echoing it
    EXPECT_EQ(h.Logs(engine::LogType::Warning).size(), 1u);
    EXPECT_TRUE(h.HasLogContaining("playing silently"));
}

}  // namespace
