// The audio device as the window host opens it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "host/realtime/audio_queue_target.h"
#include "host/sdl/sdl_audio.h"
#include "support/scoped_environment.h"

namespace host {
namespace {

// The ALSA library complains at length on the standard error when there is
// no card; none of that may reach the terminal the game draws on.
TEST(SdlAudio, TheAudioLibrariesSayNothingOnTheTerminal) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "alsa");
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
}

TEST(SdlAudio, SoundNotWantedIsNotADeviceMissing) {
    SdlAudio audio(false);
    EXPECT_FALSE(audio.available());
    EXPECT_FALSE(audio.foundNoDevice());
}

}  // namespace
}  // namespace host

// The queue's target, fed as the window host feeds it: what is queued now
// and a block of new samples. At 10,000 samples a second a millisecond is
// ten samples; the device takes pieces of 10 ms.
namespace host {
namespace {

constexpr uint32_t kRate = 10000;
constexpr size_t kPiece = 100;
constexpr size_t kBlock = 100;

TEST(AudioQueueTarget, StartsAtTwoPiecesAndDropsOnlyWhatPassesTheLimit) {
    AudioQueueTarget target(kRate, kPiece);
    AudioQueueTarget::Step step = target.next(0, kBlock);
    EXPECT_EQ(step.silence, 200u) << "two pieces of silence ahead of the first samples";
    EXPECT_EQ(step.skipped, 0u);
    EXPECT_EQ(target.underruns(), 0u) << "an empty queue at the start is no underrun";

    step = target.next(350, kBlock);
    EXPECT_EQ(step.silence, 0u);
    EXPECT_EQ(step.skipped, 0u) << "a refresh of sound and a piece over the target stay";
    step = target.next(400, kBlock);
    EXPECT_EQ(step.skipped, 50u) << "the limit is 45 ms: 50 of the new samples would pass it";
    step = target.next(600, kBlock);
    EXPECT_EQ(step.skipped, kBlock);
    EXPECT_EQ(target.underruns(), 0u);
}

TEST(AudioQueueTarget, GrowsAtEachUnderrunUpToTheSafeTarget) {
    AudioQueueTarget target(kRate, kPiece);
    target.next(0, kBlock);
    const size_t expected[] = {400, 600, 800, 1000, 1200, 1400, 1600, 1600};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const AudioQueueTarget::Step step = target.next(0, kBlock);
        EXPECT_EQ(step.silence, expected[i]) << "underrun " << i + 1;
        EXPECT_EQ(step.skipped, 0u);
    }
    EXPECT_EQ(target.underruns(), 8u);
    EXPECT_EQ(target.targetMs(), 160u);
    EXPECT_EQ(target.largestTargetMs(), 160u);
    // Half drained is no underrun: nothing added.
    EXPECT_EQ(target.next(50, kBlock).silence, 0u);
    EXPECT_EQ(target.underruns(), 8u);
}

TEST(AudioQueueTarget, ShrinksBackAStepAfterTwentySecondsWithoutAnUnderrun) {
    AudioQueueTarget target(kRate, kPiece);
    target.next(0, kBlock);
    target.next(0, kBlock);
    target.next(0, kBlock);
    ASSERT_EQ(target.targetMs(), 60u);
    const size_t blocksIn20s = 20 * kRate / kBlock;
    for (size_t i = 1; i < blocksIn20s; ++i) {
        target.next(600, kBlock);
    }
    EXPECT_EQ(target.targetMs(), 60u);
    target.next(600, kBlock);
    EXPECT_EQ(target.targetMs(), 50u);
    for (size_t i = 0; i < 10 * blocksIn20s; ++i) {
        target.next(300, kBlock);
    }
    EXPECT_EQ(target.targetMs(), 20u) << "never below two pieces";
    EXPECT_EQ(target.largestTargetMs(), 60u);
    EXPECT_EQ(target.report(),
              "2 underruns in 3.7 minutes of sound (0.5 a minute); queue target 20 ms, 60 ms at "
              "most");
}

TEST(AudioQueueTarget, AQueueEmptiedOnPurposeFillsAgainWithoutCounting) {
    AudioQueueTarget target(kRate, kPiece);
    target.next(0, kBlock);
    target.restart();
    EXPECT_EQ(target.next(0, kBlock).silence, 200u);
    EXPECT_EQ(target.underruns(), 0u);
}

}  // namespace
}  // namespace host
