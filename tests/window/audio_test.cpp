// The audio device as the window host opens it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/window/sdl_audio.h"

namespace machine {
namespace {

// The ALSA library complains at length on the standard error when there is
// no card; none of that may reach the terminal the game draws on.
TEST(SdlAudio, TheAudioLibrariesSayNothingOnTheTerminal) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::testing::internal::CaptureStderr();
    bool available = false;
    bool foundNoDevice = false;
    {
        SdlAudio audio(true);
        available = audio.available();
        foundNoDevice = audio.foundNoDevice();
        if (available) {
            EXPECT_TRUE(audio.open(11025));
            audio.close();
        }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(foundNoDevice, !available);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudio, SoundNotWantedIsNotADeviceMissing) {
    SdlAudio audio(false);
    EXPECT_FALSE(audio.available());
    EXPECT_FALSE(audio.foundNoDevice());
}

}  // namespace
}  // namespace machine
