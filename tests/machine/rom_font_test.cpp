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

namespace {

constexpr int kAllCodes = 256;
constexpr int kNoBreakSpace = 0xFF;

TEST(RomFontUpperHalf, EveryCodeHasItsOwnGlyphButTheNoBreakSpace) {
    for (int code = 128; code < kAllCodes; ++code) {
        EXPECT_EQ(isEmpty(code), code == kNoBreakSpace) << picture(code);
        for (int other = 1; other < code; ++other) {
            if (other != kSpace && code != kNoBreakSpace) {
                EXPECT_NE(std::memcmp(glyph(code), glyph(other), 8), 0)
                    << picture(code) << picture(other);
            }
        }
    }
}

// A small letter with a mark keeps its plain letter whole under the mark.
TEST(RomFontUpperHalf, SmallLettersWithMarksKeepTheirLetter) {
    struct Marked {
        uint8_t code;
        char letter;
    };
    constexpr Marked kMarked[] = {{0x81, 'u'}, {0x82, 'e'}, {0x84, 'a'}, {0x85, 'a'}, {0x89, 'e'},
                                  {0x8A, 'e'}, {0x94, 'o'}, {0x95, 'o'}, {0x97, 'u'}, {0x98, 'y'},
                                  {0xA0, 'a'}, {0xA2, 'o'}, {0xA3, 'u'}};
    for (const Marked& marked : kMarked) {
        EXPECT_EQ(std::memcmp(glyph(marked.code) + 2, glyph(marked.letter) + 2, 6), 0)
            << picture(marked.code) << picture(marked.letter);
        EXPECT_NE(glyph(marked.code)[0], 0) << picture(marked.code);
    }
}

// Capitals with marks are squeezed below the mark and keep the gaps around
// the cell, so that they sit in a line of text as the plain capitals do.
TEST(RomFontUpperHalf, CapitalsWithMarksKeepTheGaps) {
    for (int code : {0x8E, 0x8F, 0x90, 0x99, 0x9A, 0xA5}) {
        EXPECT_NE(glyph(code)[0], 0) << picture(code);
        EXPECT_NE(glyph(code)[6], 0) << picture(code);
        EXPECT_EQ(glyph(code)[7], 0) << picture(code);
        for (int row = 0; row < 8; ++row) {
            EXPECT_FALSE(pixelSet(code, row, 7)) << picture(code);
        }
    }
}

// The line characters meet their neighbours: a horizontal line runs through
// both side edges, a vertical one through the top and the bottom.
TEST(RomFontUpperHalf, LinesReachTheCellEdges) {
    EXPECT_EQ(glyph(0xC4)[3], 0xFF) << picture(0xC4);  // single horizontal
    EXPECT_EQ(glyph(0xCD)[2], 0xFF) << picture(0xCD);  // double horizontal
    EXPECT_EQ(glyph(0xCD)[4], 0xFF) << picture(0xCD);
    for (int row = 0; row < 8; ++row) {
        EXPECT_TRUE(pixelSet(0xB3, row, 3)) << picture(0xB3);
        EXPECT_TRUE(pixelSet(0xBA, row, 2) && pixelSet(0xBA, row, 4)) << picture(0xBA);
    }
    // A corner opens only towards its two arms.
    EXPECT_EQ(glyph(0xC9)[0], 0) << picture(0xC9);
    EXPECT_TRUE(pixelSet(0xC9, 7, 2) && pixelSet(0xC9, 2, 7)) << picture(0xC9);
}

}  // namespace
