/*
 * Follows colours from six-bit DAC values to the forms the hosts use. dacToArgb turns 256 DAC
 * entries into a palette, which frameThroughPalette applies to a whole frame and rgbaOfArgb
 * reorders for the canvas; frameRgb goes from pixels and DAC straight to three bytes per pixel.
 */
#include "host/common/frame_pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "machine/machine.h"

namespace host {
namespace {

// The expected values are six << 2 | six >> 4: 16 gives 64 + 1 = 65, and 63 gives 252 + 3 = 255,
// so full brightness stays full.
TEST(DacToEightBits, RepeatsTheTopBitsIntoTheBottom) {
    const struct {
        uint8_t six;
        uint8_t eight;
    } cases[] = {{0, 0}, {1, 4}, {15, 60}, {16, 65}, {32, 130}, {62, 251}, {63, 255}};
    for (const auto& c : cases) {
        // The cast prints the failing value as a number; a uint8_t would come out as a character.
        EXPECT_EQ(machine::dacToEightBits(c.six), c.eight) << int{c.six};
    }
    // Only six bits reach the converter.
    EXPECT_EQ(machine::dacToEightBits(0x40 | 5), machine::dacToEightBits(5));
}

TEST(FrameToArgb, GoesThroughThePaletteInRedGreenBlueOrder) {
    std::vector<uint8_t> dac(768, 0);
    dac[3 * 1 + 0] = 63;  // entry 1: pure red
    dac[3 * 2 + 2] = 32;  // entry 2: half blue
    dac[3 * 255 + 0] = 1;
    dac[3 * 255 + 1] = 2;
    dac[3 * 255 + 2] = 3;
    uint32_t palette[256];
    dacToArgb(dac.data(), palette);
    // Black still has full alpha.
    EXPECT_EQ(palette[0], 0xFF000000u);
    EXPECT_EQ(palette[1], 0xFFFF0000u);
    // Half blue, 32, widens to 130, which is 0x82.
    EXPECT_EQ(palette[2], 0xFF000082u);
    EXPECT_EQ(palette[255], 0xFF04080Cu);

    std::vector<uint8_t> pixels(kFrameWidth * kFrameHeight, 0);
    pixels[1] = 1;
    pixels[kFrameWidth] = 2;          // first pixel of row 1
    pixels[pixels.size() - 1] = 255;  // last visible pixel
    std::vector<uint32_t> out(pixels.size(), 0);
    frameThroughPalette(pixels.data(), palette, out.data());
    EXPECT_EQ(out[0], palette[0]);
    EXPECT_EQ(out[1], palette[1]);
    EXPECT_EQ(out[kFrameWidth], palette[2]);
    EXPECT_EQ(out.back(), palette[255]);
}

// The page's canvas takes red, green, blue, alpha in memory; picture files
// take the three colours in that order: both the palette's colours.
TEST(FramePixels, TheCanvasAndPictureFilesGetThePalettesColours) {
    std::vector<uint8_t> dac(768, 0);
    dac[3 * 7 + 0] = 1;
    dac[3 * 7 + 1] = 32;
    dac[3 * 7 + 2] = 63;
    uint32_t palette[256];
    dacToArgb(dac.data(), palette);
    const uint32_t rgba = rgbaOfArgb(palette[7]);
    uint8_t bytes[4];
    // Copied out as bytes because the order in memory is what counts. On a little-endian machine
    // the word itself is 0xFFFF8204.
    std::memcpy(bytes, &rgba, sizeof bytes);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{4, 130, 255, 255}));

    std::vector<uint8_t> pixels(kFrameWidth * kFrameHeight, 0);
    // Just the last pixel uses entry 7, so the final three bytes prove that the conversion reaches
    // the frame's end, and the first three that other pixels keep entry 0.
    pixels.back() = 7;
    const std::vector<uint8_t> rgb = frameRgb(pixels.data(), dac.data());
    ASSERT_EQ(rgb.size(), pixels.size() * 3);
    EXPECT_EQ(std::vector<uint8_t>(rgb.end() - 3, rgb.end()), (std::vector<uint8_t>{4, 130, 255}));
    EXPECT_EQ(std::vector<uint8_t>(rgb.begin(), rgb.begin() + 3), (std::vector<uint8_t>{0, 0, 0}));
}

}  // namespace
}  // namespace host
