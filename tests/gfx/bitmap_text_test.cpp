/*
 * Checks how characters and strings are drawn on the screen and in the back buffer, pixel by pixel
 * against the ROM font. Both targets start filled with one background colour. A test draws,
 * compares the cells it expects with the glyph's bits, and often counts the pixels that differ
 * from the background to show that nothing outside those cells was touched. Text is placed by
 * linear offset, so running off the right edge shows up as a shift down.
 */
#include "gfx/bitmap_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/video.h"
#include "gfx_test_support.h"
#include "machine/rom_font.h"

namespace {

constexpr uint8_t kBackground = 7;

// The font holds 8 bytes to a character, one per row, with the leftmost pixel in bit 7. The cast
// to unsigned matters for codes from 128: 0x94 must index from byte 1184, not from a negative one.
bool glyphBit(char character, int row, int column) {
    return (machine::romFont[8 * static_cast<uint8_t>(character) + row] >> (7 - column)) & 1;
}

int setBits(char character) {
    int count = 0;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            count += glyphBit(character, row, column);
        }
    }
    return count;
}

class BitmapTextTest : public gfxtest::PoweredMachine {
  protected:
    // The back buffer has to be allocated before it is filled; the base class frees it.
    BitmapTextTest() {
        std::memset(gfx::screen(), kBackground, gfx::kBackBufferBlockBytes);
        gfx::allocBackBuffer(200);
        std::memset(gfx::backBuffer, kBackground, gfx::kBackBufferBlockBytes);
    }

    // The cell at (x, y) as the glyph says: `ink` on set bits, `clear` elsewhere.
    void expectCell(const uint8_t* target, int x, int y, char character, uint8_t ink,
                    uint8_t clear) {
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                const uint8_t expected = glyphBit(character, row, column) ? ink : clear;
                ASSERT_EQ(target[gfx::pixelOffset(x + column, y + row)], expected)
                    << "'" << character << "' row " << row << " column " << column;
            }
        }
    }

    int countNot(const uint8_t* target, uint8_t value) {
        int count = 0;
        for (size_t i = 0; i < gfx::kBackBufferBlockBytes; ++i) {
            count += target[i] != value;
        }
        return count;
    }
};

TEST_F(BitmapTextTest, OpaqueCellClearsToZeroAndTransparentKeepsTheBackground) {
    gfx::drawCharScreen(40, 30, 'K', 33, 0);
    expectCell(gfx::screen(), 40, 30, 'K', 33, 0);
    gfx::drawCharScreen(60, 30, 'K', 33, 1);
    expectCell(gfx::screen(), 60, 30, 'K', 33, kBackground);
    // The opaque cell changes all 64 pixels, the transparent one just the glyph's set bits.
    EXPECT_EQ(countNot(gfx::screen(), kBackground), 64 + setBits('K'));
}

TEST_F(BitmapTextTest, SpaceClearsItsCellOnlyWhenOpaque) {
    gfx::drawCharBuffer(8, 8, ' ', 33, -1);
    EXPECT_EQ(countNot(gfx::backBuffer, kBackground), 0);
    gfx::drawCharBuffer(8, 8, ' ', 33, 0);
    expectCell(gfx::backBuffer, 8, 8, ' ', 33, 0);
    EXPECT_EQ(countNot(gfx::backBuffer, kBackground), 64);
}

// 289 is 256 + 33, so the ink must come out as 33.
TEST_F(BitmapTextTest, OnlyTheColoursLowByteIsUsed) {
    gfx::drawCharBuffer(0, 0, 'W', 289, 1);
    expectCell(gfx::backBuffer, 0, 0, 'W', 33, kBackground);
}

TEST_F(BitmapTextTest, TwoCharactersAt95x80CoverColumns95To110Rows80To87) {
    gfx::drawTextScreen(95, 80, 33, "Ab", 0);
    expectCell(gfx::screen(), 95, 80, 'A', 33, 0);
    expectCell(gfx::screen(), 103, 80, 'b', 33, 0);
    EXPECT_EQ(countNot(gfx::screen(), kBackground), 16 * 8);
}

// 312 + 8 is 320, and offset 190 * 320 + 320 is column 0 of row 191.
TEST_F(BitmapTextTest, TextPastColumn319ContinuesOneRowLower) {
    gfx::drawTextBuffer(312, 190, 40, "OK", 0);
    expectCell(gfx::backBuffer, 312, 190, 'O', 40, 0);
    expectCell(gfx::backBuffer, 0, 191, 'K', 40, 0);
}

// A name typed with accents is drawn from the font's upper half, by the low
// byte of the code as every other character.
TEST_F(BitmapTextTest, CodesFrom128DrawTheUpperHalf) {
    // At 8 pixels a character, the second starts at 50 + 8 = 58 and the sixth at 50 + 5 * 8 = 90.
    gfx::drawTextScreen(50, 60, 33, "J\x94rg \x9a", 1);
    expectCell(gfx::screen(), 58, 60, '\x94', 33, kBackground);
    expectCell(gfx::screen(), 90, 60, '\x9a', 33, kBackground);
    gfx::drawCharBuffer(50, 50, -1, 33, 0);  // 0xFF, the blank of the upper half
    expectCell(gfx::backBuffer, 50, 50, '\xff', 33, 0);
    EXPECT_EQ(countNot(gfx::backBuffer, kBackground), 64);
}

}  // namespace
