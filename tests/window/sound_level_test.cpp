/*
 * Checks the volume steps, the on and off switch and the scaling of samples against fixed numbers.
 * Each step returns a new level, and describe picks its words by comparing the old one with the
 * new.
 */
#include "host/realtime/sound_level.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

TEST(SoundLevel, StepsByTenWithinZeroToAHundredAndTurnsOffAndOn) {
    SoundLevel level{30, true};
    // 30, 20, 10, 0; the next line steps once more and stays at 0.
    level = quieter(quieter(quieter(level)));
    EXPECT_EQ(level.volume, 0);
    EXPECT_EQ(describe(level, quieter(level)), "volume 0 %");
    level = louder(louder(SoundLevel{95, true}));
    EXPECT_EQ(level.volume, 100);
    EXPECT_EQ(describe(level, level), "volume 100 %");
    const SoundLevel on{30, true};
    level = toggled(on);
    EXPECT_EQ(describe(on, level), "sound off");
    EXPECT_EQ(level.heard(), 0);
    // The volume is kept while the sound is off, and changed there too.
    EXPECT_EQ(describe(level, louder(level)), "sound off");
    // From 30 to 40 while silent, which is heard once the sound is back on.
    level = louder(level);
    EXPECT_EQ(describe(level, toggled(level)), "sound on");
    level = toggled(level);
    EXPECT_EQ(level.heard(), 40);
}

TEST(SoundLevel, ScalesEverySampleTowardZero) {
    const std::vector<int16_t> mixed{0, 1, -1, 3, -3, 100, -100, 32767, -32768};
    std::vector<int16_t> out;
    scaleSamples(mixed.data(), mixed.size(), 30, out);
    // 30 percent of -32768 is -9830.4 and becomes -9830; rounding down would give -9831.
    EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 0, 0, 0, 30, -30, 9830, -9830}));
    scaleSamples(mixed.data(), mixed.size(), 100, out);
    EXPECT_EQ(out, mixed);
    scaleSamples(mixed.data(), mixed.size(), 0, out);
    EXPECT_EQ(out, std::vector<int16_t>(mixed.size(), 0));
}

}  // namespace
}  // namespace host
