// Mode, palette, retrace, the back buffer and single pixels.
#include "gfx/video.h"

#include "support/fresh_machine.h"

namespace {

class Video : public FreshMachine {
  protected:
    void SetUp() override {
        FreshMachine::SetUp();
        gfx::setVideoMode(19);
    }
    void TearDown() override { gfx::freeBackBuffer(); }
};

TEST_F(Video, BackBufferHas200RowsAndASpareRow) {
    const size_t before = machine::farMemoryInUse();
    ASSERT_EQ(gfx::allocBackBuffer(200), 1);
    // 201 rows of 320 bytes: the 200 asked for and the spare one.
    EXPECT_GE(machine::farMemoryInUse() - before, 64320u);
    // Counted in 16-bit words: 200 * 320 / 2.
    EXPECT_EQ(gfx::frameWords, 32000);
    EXPECT_EQ(gfx::backBufferRows, 200);
    gfx::backBuffer[64000] = 9;  // the spare row
    gfx::backBuffer[63999] = 8;
    gfx::clearBackBuffer(0x105);
    EXPECT_EQ(gfx::backBuffer[63999], 5) << "the colour's low byte";
    EXPECT_EQ(gfx::backBuffer[64000], 9) << "the spare row is never cleared";
    gfx::presentFrame(gfx::backBuffer);
    EXPECT_EQ(gfx::screen()[63999], 5);
    EXPECT_EQ(gfx::screen()[64000], 0) << "nor presented";
}

TEST_F(Video, FailedAllocationChangesNothing) {
    // Values that a successful call for 150 rows would replace, so an early write to either shows.
    gfx::frameWords = 0;
    gfx::backBufferRows = 200;
    // With the limit set to what is already in use, no room is left for the buffer.
    machine::setFarMemoryLimit(machine::farMemoryInUse());
    EXPECT_EQ(gfx::allocBackBuffer(150), 0);
    EXPECT_EQ(gfx::backBufferRows, 200);
    EXPECT_EQ(gfx::backBuffer, nullptr);
    EXPECT_EQ(gfx::frameWords, 0);
    machine::setFarMemoryLimit(size_t{16} << 20);
}

TEST_F(Video, PixelsWrapInTheSegment) {
    struct Case {
        int16_t x, y;
        size_t offset;
    };
    // The offset is y * 320 + x cut to 16 bits. For (257, -33) that is -10560 + 257 = -10303, and
    // adding 65536 gives 55233; for (639, 204) it is 65919 - 65536 = 383.
    for (const Case c : {Case{320, 0, 320}, Case{0, 200, 64000}, Case{-1, 0, 65535},
                         Case{193 + 64, -33, 55233}, Case{639, 204, 383}}) {
        gfx::putPixel(c.x, c.y, 0x209);
        EXPECT_EQ(gfx::screen()[c.offset], 9) << c.x << "," << c.y;
        EXPECT_EQ(gfx::getPixel(c.x, c.y), 9);
        gfx::screen()[c.offset] = 0;
    }
}

TEST_F(Video, PaletteEntriesReadBackInSixBits) {
    const uint8_t written[3] = {63, 0, 33};
    gfx::setPaletteEntry(77, written);
    uint8_t read[3] = {};
    gfx::getPaletteEntry(77, read);
    EXPECT_EQ(read[0], 63);
    EXPECT_EQ(read[1], 0);
    EXPECT_EQ(read[2], 33);
}

TEST_F(Video, WaitRetraceInsideARetraceWaitsForTheNext) {
    gfx::waitRetrace();
    const uint64_t first = machine::now();
    // Bit 3 of the status port is set during retrace. The first wait has to end inside one, or the
    // second would not test the case.
    ASSERT_TRUE(machine::inPort(0x3DA) & 0x08);
    gfx::waitRetrace();
    // The divisor, about 17,024.5 clock counts, is one retrace period.
    const double periods = static_cast<double>(machine::now() - first) / (2142954872.0 / 125875);
    EXPECT_NEAR(periods, 1.0, 0.001);
}

}  // namespace
