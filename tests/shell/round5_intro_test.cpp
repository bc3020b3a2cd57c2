// The round 5 intro's wait, which nothing clears in front of but the
// program flow before the round begins.
#include "game_directory.h"
#include "gfx/video.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "rounds/round5.h"

namespace {

class Round5Intro : public InGameDirectory {
  protected:
    // The machine as the program flow hands it to round 5, with a key
    // released `releasedAfter` counts after the intro begins to load.
    void showIntro(uint64_t releasedAfter) {
        host::HeadlessOptions options;
        options.script.waitKeys.push_back(*host::scriptKeyNamed("Space"));
        options.script.timedKeys.push_back(
            {static_cast<uint32_t>(releasedAfter * 1000 / machine::kPitHz), false,
             *host::scriptKeyNamed("Y")});
        powerOn(options);
        platform::resetTiming();
        platform::installKeyboard();
        gfx::setVideoMode(machine::kGraphicsMode);
        platform::installTickHandler();
        ASSERT_TRUE(gfx::allocBackBuffer(200));
        ASSERT_EQ(machine::now(), 0u);
        state::game.lastScanCode = 0;
        rounds::showRound5Intro();
    }
};

TEST_F(Round5Intro, AKeyWhileThePictureLoadsEndsTheWaitAsSoonAsItIsShown) {
    showIntro(loadCounts("r5i.dat") / 2);
    EXPECT_TRUE(host().waitTimes().empty()) << "no wait on the intro";
}

TEST_F(Round5Intro, AKeyAfterThePictureIsShownIsAwaited) {
    showIntro(loadCounts("r5i.dat") + machine::kPitHz);
    ASSERT_EQ(host().waitTimes().size(), 1u);
    EXPECT_GE(host().waitTimes()[0], loadCounts("r5i.dat")) << "shown once loaded";
}

}  // namespace
