#include "machine/rom_font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kCodes = 128;
constexpr char kSpace = ' ';
constexpr char kTilde = '~';

const uint8_t* glyph(int code) {
    return machine::romFont + 8 * code;
}

bool pixelSet(int code, int row, int column) {
    return (glyph(code)[row] >> (7 - column)) & 1;
}

bool isEmpty(int code) {
    for (int row = 0; row < 8; ++row) {
        if (glyph(code)[row] != 0) {
            return false;
        }
    }
    return true;
}

// The glyph as it would look on screen, for failure messages.
std::string picture(int code) {
    std::string text = "code " + std::to_string(code) + ":\n";
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            text += pixelSet(code, row, column) ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

// Leftmost and rightmost set column of a row, -1 when the row is clear.
int leftmostColumn(int code, int row) {
    for (int column = 0; column < 8; ++column) {
        if (pixelSet(code, row, column)) {
            return column;
        }
    }
    return -1;
}

int rightmostColumn(int code, int row) {
    for (int column = 7; column >= 0; --column) {
        if (pixelSet(code, row, column)) {
            return column;
        }
    }
    return -1;
}

TEST(RomFont, OnlyCodeZeroAndSpaceAreBlank) {
    for (int code = 0; code < kCodes; ++code) {
        EXPECT_EQ(isEmpty(code), code == 0 || code == kSpace) << picture(code);
    }
}

TEST(RomFont, GlyphsArePairwiseDistinct) {
    for (int first = 1; first < kCodes; ++first) {
        for (int second = first + 1; second < kCodes; ++second) {
            if (first == kSpace || second == kSpace) {
                continue;
            }
            EXPECT_NE(std::memcmp(glyph(first), glyph(second), 8), 0)
                << picture(first) << picture(second);
        }
    }
}

// Text is drawn with an 8-pixel advance, so the gap between letters and between lines
// has to be inside the cells.
TEST(RomFont, PrintableGlyphsKeepTheRightmostColumnClear) {
    for (int code = kSpace; code <= kTilde; ++code) {
        for (int row = 0; row < 8; ++row) {
            EXPECT_FALSE(pixelSet(code, row, 7)) << picture(code);
        }
    }
}

TEST(RomFont, OnlyDescendersReachTheBottomRow) {
    constexpr std::string_view descenders = ",;_gjpqy";
    for (int code = kSpace; code <= kTilde; ++code) {
        bool descends = descenders.find(static_cast<char>(code)) != std::string_view::npos;
        EXPECT_EQ(glyph(code)[7] != 0, descends) << picture(code);
    }
}

TEST(RomFont, CapitalsAndDigitsAreSevenRowsTall) {
    constexpr std::string_view tall = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (char character : tall) {
        EXPECT_NE(glyph(character)[0], 0) << picture(character);
        EXPECT_NE(glyph(character)[6], 0) << picture(character);
    }
}

TEST(RomFont, SmallLettersWithoutAscendersStartAtTheSameHeight) {
    constexpr std::string_view small = "acegmnopqrsuvwxyz";
    for (char character : small) {
        EXPECT_EQ(glyph(character)[0], 0) << picture(character);
        EXPECT_EQ(glyph(character)[1], 0) << picture(character);
        EXPECT_NE(glyph(character)[2], 0) << picture(character);
    }
}

// A slash climbs to the right only if byte 0 is the top row and bit 7 the left edge.
TEST(RomFont, RowsRunTopDownAndBitsLeftToRight) {
    EXPECT_GT(rightmostColumn('/', 0), rightmostColumn('/', 6)) << picture('/');
    EXPECT_LT(leftmostColumn('\\', 0), leftmostColumn('\\', 6)) << picture('\\');
    EXPECT_EQ(leftmostColumn('L', 0), 0) << picture('L');
    EXPECT_GT(rightmostColumn('L', 6), rightmostColumn('L', 0)) << picture('L');
}

}  // namespace
