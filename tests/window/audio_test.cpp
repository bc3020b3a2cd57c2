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
constexpr size_t kMargin = AudioQueueTarget::kLeastMarginMs * kRate / 1000;
// Until it has measured the queue's fall, the target takes it to be a
// refresh's worth.
constexpr size_t kFirstAim = kMargin + AudioQueueTarget::kBurstMs * kRate / 1000;

// The device takes `pieces` pieces from a queue held at `level` (what it
// leaves each time), and the game hands as much over.
void takeAt(AudioQueueTarget& target, size_t level, size_t pieces) {
    for (size_t i = 0; i < pieces; ++i) {
        target.next(level, kPiece, false);
        target.taken(level, 0);
    }
}

TEST(AudioQueueTarget, StartsAtItsAimAndDropsOnlyWhatPassesTheLimit) {
    AudioQueueTarget target(kRate, kPiece);
    target.taken(0, kPiece);
    EXPECT_EQ(target.next(0, 0, true).silence, kFirstAim)
        << "silence up to the aim ahead of the first samples";
    EXPECT_EQ(target.underruns(), 0u) << "a device short before the first samples is no underrun";
    // After a stall, the sound of it all at once: the queue keeps its level,
    // a refresh and a piece.
    const AudioQueueTarget::Step step = target.next(0, 1000, false);
    EXPECT_EQ(step.silence, 0u);
    EXPECT_EQ(step.skipped, 1000 - (kFirstAim + 150 + kPiece));
    EXPECT_EQ(target.next(100, 100, false).skipped, 0u);
}

TEST(AudioQueueTarget, BendsTheRateTowardTheAimByAHundredthAtMost) {
    const struct {
        size_t left;
        uint32_t rate;
    } cases[] = {
        {kFirstAim, kRate},               // at the aim
        {kFirstAim + 20, kRate - 40},     // 2 ms over: 0.4 % faster
        {kFirstAim + 1000, kRate - 100},  // far over: a hundredth
        {kFirstAim - 30, kRate + 60},     // 3 ms under
    };
    for (const auto& c : cases) {
        AudioQueueTarget target(kRate, kPiece);
        target.next(0, 0, false);
        // Long enough at one level for the running mean to be there; the
        // first guess of the queue's fall stays until eight windows end.
        takeAt(target, c.left, 300);
        EXPECT_NEAR(target.bentRate(), c.rate, 2) << "left " << c.left;
    }
}

// The game hands a refresh of sound over at once, so the queue falls and
// rises: the aim is the margin above how far it falls below its mean.
TEST(AudioQueueTarget, AimsTheLevelAboveHowFarTheQueueFalls) {
    AudioQueueTarget target(kRate, kPiece);
    target.next(0, 0, false);
    for (size_t i = 0; i < 2 * AudioQueueTarget::kWindows * kRate / kPiece; ++i) {
        target.taken(i % 2 == 0 ? 100 : 300, 0);
    }
    EXPECT_EQ(target.targetMs(), 10u + AudioQueueTarget::kLeastMarginMs)
        << "mean 20 ms, lowest 10 ms";
    EXPECT_EQ(target.underruns(), 0u);
}

TEST(AudioQueueTarget, GrowsItsMarginAtEachShortPieceOfSoundUpToTheSafeLevel) {
    AudioQueueTarget target(kRate, kPiece);
    target.next(0, kBlock, false);
    for (int i = 0; i < 20; ++i) {
        target.taken(0, kPiece / 2);
        target.taken(0, kPiece);
        EXPECT_EQ(target.underruns(), static_cast<uint32_t>(i + 1)) << "a hole counts once";
        EXPECT_EQ(target.next(0, kBlock, false).silence, 0u)
            << "the hole is over: no silence to make it longer";
        target.taken(0, 0);
    }
    EXPECT_EQ(target.targetMs(), AudioQueueTarget::kSafeMs);
    EXPECT_EQ(target.largestTargetMs(), AudioQueueTarget::kSafeMs);

    AudioQueueTarget quiet(kRate, kPiece);
    quiet.next(0, kBlock, true);
    quiet.taken(0, kPiece);
    EXPECT_EQ(quiet.underruns(), 0u) << "short after silence is no hole";
    quiet.next(0, kBlock, false);
    quiet.taken(0, 0);
    quiet.taken(0, 1);
    EXPECT_EQ(quiet.underruns(), 1u);
}

TEST(AudioQueueTarget, ShrinksItsMarginAStepAfterTwentySecondsWithoutAnUnderrun) {
    AudioQueueTarget target(kRate, kPiece);
    target.next(0, kBlock, false);
    target.taken(0, 1);
    target.taken(0, 0);
    target.taken(0, 1);
    const size_t grown = kMargin + 2 * kPiece;
    // Held where nothing falls, until the first guess of the fall is gone.
    const size_t piecesIn20s = 20 * kRate / kPiece;
    takeAt(target, grown, piecesIn20s - 1);
    EXPECT_EQ(target.targetMs(), 23u);
    takeAt(target, grown, 1);
    EXPECT_EQ(target.targetMs(), 13u);
    takeAt(target, grown, 10 * piecesIn20s);
    EXPECT_EQ(target.targetMs(), AudioQueueTarget::kLeastMarginMs) << "never below the least";
    EXPECT_EQ(target.report(),
              "2 underruns in 3.7 minutes of sound (0.5 a minute); queue target 3 ms, 45 ms at "
              "most");
}

TEST(AudioQueueTarget, AQueueEmptiedOnPurposeFillsAgainWithoutCounting) {
    AudioQueueTarget target(kRate, kPiece);
    target.next(0, kBlock, false);
    target.restart();
    target.taken(0, kPiece);
    EXPECT_EQ(target.next(0, kBlock, false).silence, kFirstAim);
    EXPECT_EQ(target.underruns(), 0u);
}

// The device at 48 kHz taking pieces of 256 frames; the game handing over a
// refresh of sound at a time, converted at the bent rate, its clock a little
// slow or fast against the device's (a host's virtual time keeps within a
// few thousandths of real time). The device must never find the queue short,
// and the queue must settle at its aim.
TEST(AudioQueueTarget, HoldsTheQueueWhenTheGameRunsALittleSlowOrFast) {
    constexpr uint32_t kDevice = 48000;
    constexpr size_t kDevicePiece = 256;
    constexpr double kRefreshS = 800.0 * 449 / 25175000;
    for (const double pace : {0.997, 1.0, 1.003}) {
        AudioQueueTarget target(kDevice, kDevicePiece);
        size_t queued = 0;
        double nextPiece = 0;
        double nextFrame = 0;
        double owed = 0;
        size_t lowest = SIZE_MAX;
        while (nextFrame < 600) {
            if (nextPiece < nextFrame) {
                const size_t took = std::min(queued, kDevicePiece);
                queued -= took;
                target.taken(queued, kDevicePiece - took);
                if (nextPiece > 60) {
                    lowest = std::min(lowest, queued);
                }
                nextPiece += static_cast<double>(kDevicePiece) / kDevice;
                continue;
            }
            owed += kRefreshS * pace * target.bentRate();
            const auto frames = static_cast<size_t>(owed);
            owed -= static_cast<double>(frames);
            const AudioQueueTarget::Step step = target.next(queued, frames, false);
            EXPECT_EQ(step.skipped, 0u) << "pace " << pace;
            queued += step.silence + frames - step.skipped;
            nextFrame += kRefreshS;
        }
        EXPECT_EQ(target.underruns(), 0u) << "pace " << pace;
        const size_t margin = AudioQueueTarget::kLeastMarginMs * kDevice / 1000;
        EXPECT_GE(lowest, margin / 2) << "pace " << pace;
        EXPECT_LE(lowest, 2 * margin) << "pace " << pace;
    }
}

}  // namespace
}  // namespace host
