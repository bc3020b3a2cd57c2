/*
 * Runs the screen dissolve, the fade to black and the melt on a powered machine, then checks the
 * pixels, palette entries and machine time they leave. The fixture first fills the video segment
 * with one colour, so a changed pixel stands out. The melt is tested by single steps on hand-made
 * records, and by a whole run compared byte for byte with a second implementation on a copy of the
 * segment. Both runs draw from one random number stream, which has to be reset before each.
 */
#include "gfx/transitions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/video.h"
#include "gfx_test_support.h"
#include "machine/machine.h"
#include "state/random_numbers.h"

namespace {

constexpr uint8_t kPictureColour = 5;

// Machine time, not wall time: now() counts at kPitHz, so the result does not depend on how fast
// the host runs.
double secondsSince(uint64_t start) {
    return static_cast<double>(machine::now() - start) / static_cast<double>(machine::kPitHz);
}

class TransitionsTest : public gfxtest::PoweredMachine {
  protected:
    // Fills more than the 64,000 visible bytes, because the melt also samples and paints below row
    // 199.
    TransitionsTest() { std::memset(gfx::screen(), kPictureColour, machine::kVideoSegmentSize); }

    uint8_t pixel(int x, int y) { return gfx::screen()[y * 320 + x]; }
};

TEST_F(TransitionsTest, DissolveClearsAllButColumn0AndRow0InAboutASecond) {
    const uint64_t start = machine::now();

    gfx::dissolveScreen();

    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const uint8_t expected = (x == 0 || y == 0) ? kPictureColour : 0;
            ASSERT_EQ(pixel(x, y), expected) << "(" << x << ", " << y << ")";
        }
    }
    EXPECT_NEAR(secondsSince(start), 1.0, 0.1);
}

TEST_F(TransitionsTest, FadeBlackensColours1To254AndKeeps0And255) {
    for (int colour = 0; colour < 256; ++colour) {
        // Green starts at 63, the most six bits hold. At three off per pass it is 3 after 20
        // passes and 0 after the 21st, so 30 passes are enough for any colour.
        const uint8_t rgb[3] = {static_cast<uint8_t>(colour % 64), 63, 6};
        gfx::setPaletteEntry(static_cast<uint8_t>(colour), rgb);
    }
    const uint32_t startTicks = machine::biosTickCount();

    gfx::fadeToBlack();

    for (int colour = 0; colour < 256; ++colour) {
        uint8_t rgb[3];
        gfx::getPaletteEntry(static_cast<uint8_t>(colour), rgb);
        const bool kept = colour == 0 || colour == 255;
        EXPECT_EQ(rgb[0], kept ? colour % 64 : 0) << "colour " << colour;
        EXPECT_EQ(rgb[1], kept ? 63 : 0) << "colour " << colour;
        EXPECT_EQ(rgb[2], kept ? 6 : 0) << "colour " << colour;
    }
    EXPECT_EQ(machine::biosTickCount() - startTicks, 30u);
}

TEST_F(TransitionsTest, MeltBlackensRow0AndTakesTwoToThreeSeconds) {
    const uint64_t start = machine::now();

    gfx::meltScreen();

    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(pixel(x, 0), 0) << "column " << x;
    }
    const double seconds = secondsSince(start);
    EXPECT_GE(seconds, 2.0);
    EXPECT_LE(seconds, 3.0);
}

TEST_F(TransitionsTest, MeltSetUpPaintsTheTopRowsInTheColourOfTheFirstPixel) {
    // Only this pixel is 9, yet all three records pick it up: record 0 paints columns 0 and 1,
    // record 1 samples column 1 and paints 2 and 3, and record 2 samples column 2. The records
    // must therefore be started in ascending order.
    gfx::screen()[0] = 9;
    gfx::MeltColumn columns[3];
    for (int16_t j = 0; j < 3; ++j) {
        gfx::startMeltColumn(columns[j], j);
        EXPECT_EQ(columns[j].colour, 9);
        EXPECT_GE(columns[j].period, 3);
        EXPECT_LE(columns[j].period, 11);
    }
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(pixel(x, y), 9) << "(" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(pixel(6, 0), kPictureColour);
}

// The band's top is blackened and the three rows below take the colour found
// four rows under the old top.
TEST_F(TransitionsTest, MeltRecordWithPeriod1MovesEveryStep) {
    gfx::screen()[4 * 320 + 10] = 21;  // sampled by record 10 from its column 10
    // The fields are pos, colour, period and counter. With period 1 the counter goes from 0 to 1,
    // matches and returns to 0, so each step is a move.
    gfx::MeltColumn column{0, 0, 1, 0};

    gfx::stepMeltColumn(column, 10);

    EXPECT_EQ(column.pos, 1);
    EXPECT_EQ(column.counter, 0);
    for (int x : {20, 21}) {
        EXPECT_EQ(pixel(x, 0), 0);
        EXPECT_EQ(pixel(x, 1), 21);
        EXPECT_EQ(pixel(x, 3), 21);
        EXPECT_EQ(pixel(x, 4), kPictureColour);
    }
    gfx::stepMeltColumn(column, 10);
    EXPECT_EQ(column.pos, 2);
}

TEST_F(TransitionsTest, MeltRecordStopsForGoodWhenItsCounterHasPassedThePeriod) {
    struct Case {
        int16_t period, counter;
    };
    // A period dropped from 1 to 0, and one dropped from 3 to 2 while the
    // counter stood at 2.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{-1, 0}}) {
        SCOPED_TRACE(testing::Message() << "period " << c.period << " counter " << c.counter);
        gfx::MeltColumn column{40, 0, c.period, c.counter};
        // The counter is raised before it is compared for equality, so {2, 2} goes to 3 and from
        // there only further away from 2. A whole melt has 2799 steps.
        for (int step = 0; step < 2799; ++step) {
            gfx::stepMeltColumn(column, 3);
        }
        EXPECT_EQ(column.pos, 40);
        EXPECT_EQ(pixel(6, 40), kPictureColour);
    }
}

TEST_F(TransitionsTest, MeltRecordAtRow199DrawsNoMore) {
    struct Case {
        int16_t j;
        int column;
        int firstRow;  // screen row of the band's top
    };
    // Record 167 paints column 334, which runs on into the next row: 198 * 320 + 334 = 63694 = 199
    // * 320 + 14. Its band therefore shows at column 14, one row lower than record 7's.
    for (const Case& c : {Case{7, 14, 198}, Case{167, 14, 199}}) {
        SCOPED_TRACE(testing::Message() << "record " << c.j);
        std::memset(gfx::screen(), kPictureColour, machine::kVideoSegmentSize);
        gfx::MeltColumn column{198, 0, 1, 0};
        gfx::stepMeltColumn(column, c.j);
        ASSERT_EQ(column.pos, 199);
        const uint8_t band = static_cast<uint8_t>(column.colour);
        EXPECT_EQ(pixel(c.column, c.firstRow), 0);
        for (int row = c.firstRow + 1; row <= c.firstRow + 3; ++row) {
            EXPECT_EQ(gfx::screen()[row * 320 + c.column], band) << "row " << row;
        }

        gfx::screen()[203 * 320 + c.j] = 77;  // what a further move would sample
        gfx::stepMeltColumn(column, c.j);
        EXPECT_EQ(column.pos, 199);
        EXPECT_EQ(pixel(c.column, c.firstRow + 1), band);
    }
}

}  // namespace

namespace {

// The palette as the first of the 30 fade passes left it: taken at the
// first BIOS tick, which comes while the fade waits after that pass.
uint8_t dacAfterFirstPass[768];
bool firstPassTaken = false;
void takeDacOnce() {
    if (!firstPassTaken) {
        std::memcpy(dacAfterFirstPass, machine::dacTable(), sizeof dacAfterFirstPass);
        firstPassTaken = true;
    }
}

TEST_F(TransitionsTest, EachFadePassTakesThreeOffAndZeroesFiveAndBelow) {
    // 6 is the smallest value that only loses three, 5 the largest that goes straight to zero.
    const uint8_t rgb[3] = {63, 6, 5};
    for (int colour = 0; colour < 256; ++colour) {
        gfx::setPaletteEntry(static_cast<uint8_t>(colour), rgb);
    }
    firstPassTaken = false;
    machine::writeVector(0x1C, takeDacOnce);

    gfx::fadeToBlack();

    ASSERT_TRUE(firstPassTaken);
    for (int colour : {0, 1, 128, 254, 255}) {
        const bool kept = colour == 0 || colour == 255;
        EXPECT_EQ(dacAfterFirstPass[colour * 3 + 0], kept ? 63 : 60) << colour;
        EXPECT_EQ(dacAfterFirstPass[colour * 3 + 1], kept ? 6 : 3) << colour;
        EXPECT_EQ(dacAfterFirstPass[colour * 3 + 2], kept ? 5 : 0) << colour;
    }
}

// The melt written out once more, straight from its rules, over a copy of
// the video segment: records j at columns 2j and 2j + 1 through the
// wrapping offsets, periods 3 to 11, the left half slowing down every 500
// steps.
void referenceMelt(uint8_t* segment) {
    struct Record {
        int16_t pos, colour, period, counter;
    } records[320];
    auto put = [segment](int x, int y, int colour) {
        // An x above 319 runs on into the next row: column 400 of row 0 is offset 400, which is
        // column 80 of row 1.
        segment[static_cast<uint16_t>(y * 320 + x)] = static_cast<uint8_t>(colour);
    };
    auto get = [segment](int x, int y) { return segment[static_cast<uint16_t>(y * 320 + x)]; };
    for (int j = 0; j < 320; ++j) {
        Record& r = records[j];
        // Each record takes one random number. Record j samples row 0 after the earlier records
        // have painted it, so pixel 0's colour spreads to all 320 records. Sampling and painting
        // in two separate loops would change the picture.
        r = {0, get(j, 0), static_cast<int16_t>(state::randomNumber() % 9 + 3), 0};
        for (int x : {2 * j, 2 * j + 1}) {
            for (int y = 0; y < 3; ++y) {
                put(x, y, r.colour);
            }
        }
    }
    for (int k = 1; k <= 2799; ++k) {
        for (int j = 0; j < 320; ++j) {
            Record& r = records[j];
            if (++r.counter != r.period) {
                continue;
            }
            r.counter = 0;
            r.colour = get(j, r.pos + 4);
            if (r.pos >= 199) {
                continue;
            }
            for (int x : {2 * j, 2 * j + 1}) {
                put(x, r.pos, 0);
                for (int y = 1; y <= 3; ++y) {
                    put(x, r.pos + y, r.colour);
                }
            }
            ++r.pos;
        }
        // Lowering a period can stop a record for good. One that began at 3 has its counter at 2
        // after step 500 (500 = 3 * 166 + 2); the period becomes 2, the next step raises the
        // counter to 3, and the two never meet again.
        if (k % 500 == 0) {
            for (int j = 0; j < 160; ++j) {
                --records[j].period;
            }
        }
    }
}

TEST_F(TransitionsTest, MeltMatchesItsRulesOverTheWholeSegment) {
    std::vector<uint8_t> expected(machine::kVideoSegmentSize);
    for (size_t i = 0; i < expected.size(); ++i) {
        // Pixels side by side differ by 7 and rows by 193 (mod 256), so a sample taken from a
        // neighbouring column or row gives a wrong colour.
        expected[i] = static_cast<uint8_t>((i * 7 + i / 320) & 0xFF);
    }
    std::memcpy(gfx::screen(), expected.data(), expected.size());
    state::resetRandomNumbers();
    referenceMelt(expected.data());
    const int16_t nextAfterReference = state::randomNumber();

    state::resetRandomNumbers();
    gfx::meltScreen();

    EXPECT_EQ(std::memcmp(gfx::screen(), expected.data(), expected.size()), 0);
    EXPECT_EQ(state::randomNumber(), nextAfterReference) << "320 numbers drawn, no more";
}

}  // namespace
