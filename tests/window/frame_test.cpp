/*
 * Checks the arithmetic that sizes the window and places the picture, the text screen and the note
 * in it, from sizes alone and with no window opened. Most tests run a table of sizes through one
 * function, and a failure message names the size of the row that failed. The note test starts from
 * rectangles such as wholeFactorFit gives, so the two have to agree on where the screen stands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/desktop/picture_layout.h"

namespace host {
namespace {

// The smaller of the two axes' factors decides: 85% of 3840 x 2130 is 3264 x 1810, room for 10
// times 320 but only 7 times 240, hence 2240 x 1680.
TEST(DefaultWindowSize, LargestWholeMultipleWithinMostOfTheDesktop) {
    const struct {
        int usableWidth, usableHeight, width, height;
    } cases[] = {
        {1920, 1050, 960, 720},    // height-bound: 4 x 240 = 960 > 85% of 1050
        {1280, 1024, 960, 720},    // 4 x 320 = 1280 > 85% of 1280
        {3840, 2130, 2240, 1680},  // k = 7
        {2560, 1600, 1600, 1200},  // 6 x 240 = 1440 > 1360
        {800, 600, 640, 480},     {320, 200, 320, 240},  // never below one
        {0, 0, 320, 240},                                // display bounds unknown
    };
    for (const auto& c : cases) {
        const PixelSize size = defaultWindowSize(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
    }
}

// In the second row, 1080 rows take 1440 columns at 4:3, and the 480 left over are halved into an
// x of 240.
TEST(Letterbox, CentresTheLargestFourByThreeRectangle) {
    const struct {
        int width, height;
        PixelRect expected;
    } cases[] = {
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
        {800, 1000, {0, 200, 800, 600}},     // bars above and below
        {322, 240, {1, 0, 320, 240}},        // two pixels left over
        {0, 0, {0, 0, 0, 0}},                // minimised
    };
    for (const auto& c : cases) {
        const PixelRect r = letterbox(c.width, c.height);
        EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(r.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(r.height, c.expected.height) << c.width << "x" << c.height;
    }
}

// 2000 x 1000 has room for 3 times 640 but only 2 times 400, so the factor is 2. Below one the
// factor may be a fraction: 480 / 640 = 0.75 gives 480 x 300.
TEST(WholeFactorFit, CentresTheTextScreenAtTheLargestWholeFactor) {
    const struct {
        int width, height;
        PixelRect expected;
    } cases[] = {
        {1280, 1024, {0, 112, 1280, 800}},    // twice, a border above and below
        {960, 720, {160, 160, 640, 400}},     // 1.5 times would fit: once
        {1920, 1200, {0, 0, 1920, 1200}},     // three times exactly
        {2000, 1000, {360, 100, 1280, 800}},  // the height decides
        {480, 360, {0, 30, 480, 300}},        // too small: shrunk in its shape
        {0, 0, {0, 0, 0, 0}},                 // minimised
    };
    for (const auto& c : cases) {
        const PixelRect r = wholeFactorFit(c.width, c.height, {640, 400});
        EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(r.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(r.height, c.expected.height) << c.width << "x" << c.height;
    }
}

TEST(NoteBeneath, AtTheScreensFactorInTheBorderOrOverTheFoot) {
    const PixelSize screen{640, 400};
    const PixelSize note{248, 16};
    // The screen stands at twice its size, so the note becomes 496 x 32. Its x is (1280 - 496) / 2
    // = 392, and its y is 912 + (112 - 32) / 2 = 952.
    const PixelRect roomy = noteBeneath({0, 112, 1280, 800}, screen, 1280, 1024, note);
    EXPECT_EQ(roomy.x, 392);
    EXPECT_EQ(roomy.y, 952) << "centred in the 112 rows below";
    EXPECT_EQ(roomy.width, 496);
    EXPECT_EQ(roomy.height, 32);
    const PixelRect tight = noteBeneath({0, 0, 1280, 800}, screen, 1280, 800, note);
    EXPECT_EQ(tight.y, 768) << "no border: over the last rows";
    const PixelRect shrunk = noteBeneath({0, 30, 480, 300}, screen, 480, 360, note);
    EXPECT_EQ(shrunk.width, 248) << "never below the note's own size";
    EXPECT_EQ(shrunk.y, 337) << "centred in the 30 rows below";
}

// Each axis is rounded up by itself against a frame of 320 x 200: 1440 / 320 = 4.5 gives 5, and
// 1080 / 200 = 5.4 gives 6. Factors past 12 are cut to 12.
TEST(PrescaleFactors, SmallestWholeFactorsReachingThePicture) {
    const struct {
        int width, height, x, y;
    } cases[] = {
        {320, 240, 1, 2},   // the 4:3 stretch needs rows doubled
        {1280, 960, 4, 5},  // 4 x 200 = 800 < 960
        {1440, 1080, 5, 6},     {960, 720, 3, 4},
        {100, 50, 1, 1},         // smaller than the frame: never below one
        {40000, 30000, 12, 12},  // capped
    };
    for (const auto& c : cases) {
        const PixelSize f = prescaleFactors(c.width, c.height);
        EXPECT_EQ(f.width, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(f.height, c.y) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace host
