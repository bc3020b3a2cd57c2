/*
 * Tests the sprites' memory blocks and the pixels they exchange with the back buffer. The size in
 * force is a global that initSprite copies into the sprite and that cutting and drawing use, so a
 * test sets it first, then initialises the sprite, cuts a frame, and saves, draws or restores. The
 * buffer starts with a known pattern, and tests look for the offsets that differ from it. Offsets
 * are 16 bits wide, so negative rows and sprites near the end wrap round within 65,536 bytes.
 */
#include "gfx/sprite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/video.h"
#include "gfx_test_support.h"
#include "machine/machine.h"

namespace {

using gfx::backBuffer;
using gfx::Sprite;

// A byte per offset from 1 to 251, so every copied pixel is visible and a
// frame drawn in kInk changes every pixel it covers.
uint8_t patternAt(size_t offset) {
    // 0 never occurs, as it would be transparent in a frame. Moving down a row shifts the value by
    // 320 % 251 = 69 places in the cycle, so a copy taken from the wrong row shows.
    return static_cast<uint8_t>(offset % 251 + 1);
}
constexpr uint8_t kInk = 255;

class SpriteTest : public gfxtest::PoweredMachine {
  protected:
    SpriteTest() {
        gfx::allocBackBuffer(200);
        for (size_t offset = 0; offset < gfx::kBackBufferBlockBytes; ++offset) {
            backBuffer[offset] = patternAt(offset);
        }
        before.assign(backBuffer, backBuffer + gfx::kBackBufferBlockBytes);
    }
    ~SpriteTest() override { gfx::freeSprite(sprite); }

    // A frame of the size in force, every pixel `colour`, in slot 0.
    void giveSolidFrame(uint8_t colour) {
        // The sheet can go at once, because grabbing copies the cell into a block of the sprite's
        // own.
        gfx::Picture sheet{};
        gfx::allocPicture(sheet);
        std::memset(sheet.pixels, colour, gfx::kPictureBlockBytes);
        gfx::grabFrame(sheet, sprite, 0, 0, 0);
        gfx::freePicture(sheet);
    }

    // In ascending order, which the expected lists must follow.
    std::vector<size_t> changedOffsets() const {
        std::vector<size_t> changed;
        for (size_t offset = 0; offset < gfx::kBackBufferBlockBytes; ++offset) {
            if (backBuffer[offset] != before[offset]) {
                changed.push_back(offset);
            }
        }
        return changed;
    }

    Sprite sprite{};
    std::vector<uint8_t> before;
};

TEST_F(SpriteTest, GunStartPositionWrapsToRow172Column193) {
    gfx::setSpriteSize24();
    gfx::initSprite(sprite, 257, -33, 0, 0, 0, 0);
    // -33 * 320 + 257 is -10,303, and adding 65,536 gives 55,233.
    ASSERT_EQ(gfx::pixelOffset(257, -33), 55233);
    ASSERT_EQ(55233, 172 * 320 + 193);

    // Saved before the drawing, so the block must hold the pattern and not the ink.
    gfx::saveUnder(sprite);
    giveSolidFrame(kInk);
    gfx::drawSprite(sprite);

    std::vector<size_t> expected;
    for (size_t i = 0; i < 24; ++i) {
        for (size_t j = 0; j < 24; ++j) {
            const size_t offset = 55233 + 320 * i + j;
            expected.push_back(offset);
            ASSERT_EQ(sprite.saveUnderBlock[i * 24 + j], patternAt(offset)) << i << "," << j;
        }
    }
    EXPECT_EQ(changedOffsets(), expected);
}

TEST_F(SpriteTest, RowsPastColumn319ContinueOnTheNextRowAndWrapTheSegment) {
    gfx::setSpriteSize16();
    struct Case {
        int16_t x, y;
        size_t firstRowEnd;  // where pixel (0, 15) of the sprite lands
    };
    // From (310, 5) ten pixels fit on the row and six go on to columns 0 to 5 of the next. From
    // (310, -1) the first row starts at offset 65,526, and its last six pixels land at offsets 0
    // to 5.
    for (const Case& c : {Case{310, 5, 6 * 320 + 5}, Case{310, -1, 5}}) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        gfx::initSprite(sprite, c.x, c.y, 0, 0, 0, 0);
        giveSolidFrame(kInk);
        // Undoes the previous case's drawing, so that the count of 256 is this case's alone.
        std::memcpy(backBuffer, before.data(), before.size());

        gfx::drawSprite(sprite);

        EXPECT_EQ(backBuffer[c.firstRowEnd], kInk);
        EXPECT_EQ(backBuffer[c.firstRowEnd - 5], kInk) << "the first pixel on the next row";
        EXPECT_EQ(changedOffsets().size(), 256u);
        gfx::freeSprite(sprite);
    }
}

TEST_F(SpriteTest, ZeroFrameBytesAreTransparent) {
    gfx::setSpriteSize16();
    gfx::initSprite(sprite, 100, -100, 0, 0, 0, 0);
    giveSolidFrame(0);
    gfx::drawSprite(sprite);
    EXPECT_TRUE(changedOffsets().empty());

    // Byte 3 is column 3 of row 0, hence x = 103.
    sprite.frames[0][3] = 42;
    gfx::drawSprite(sprite);
    EXPECT_EQ(changedOffsets(), std::vector<size_t>{gfx::pixelOffset(103, -100)});
    EXPECT_EQ(backBuffer[gfx::pixelOffset(103, -100)], 42);
}

TEST_F(SpriteTest, RestoreAfterSaveAndDrawPutsTheBackgroundBack) {
    gfx::setSpriteSize24();
    // The sprite starts at column 298 of row 172, so its last two columns spill onto the next row.
    gfx::initSprite(sprite, 362, -33, 0, 0, 0, 0);
    giveSolidFrame(kInk);

    gfx::saveUnder(sprite);
    gfx::restoreUnder(sprite);
    EXPECT_TRUE(changedOffsets().empty());
    gfx::drawSprite(sprite);
    ASSERT_FALSE(changedOffsets().empty());
    gfx::restoreUnder(sprite);
    EXPECT_TRUE(changedOffsets().empty());
}

// Row by row, in block order, whether or not a row's offsets wrap past 65,535.
TEST_F(SpriteTest, SaveUnderTakesEachRowInOrderAcrossTheSegmentEnd) {
    gfx::setSpriteSize16();
    for (int16_t x : {int16_t{100}, int16_t{310}}) {
        SCOPED_TRACE(x);
        gfx::initSprite(sprite, x, -1, 0, 0, 0, 0);
        gfx::saveUnder(sprite);
        for (uint16_t i = 0; i < 16; ++i) {
            for (uint16_t j = 0; j < 16; ++j) {
                // The cast wraps the offset at 65,536: with x = 100 row 1 falls from 65,636 to
                // 100, and with x = 310 the wrap comes inside row 0.
                const uint16_t offset =
                    static_cast<uint16_t>(gfx::pixelOffset(x, -1) + 320 * i + j);
                ASSERT_EQ(sprite.saveUnderBlock[i * 16 + j], patternAt(offset)) << i << "," << j;
            }
        }
        gfx::freeSprite(sprite);
    }
}

TEST_F(SpriteTest, GrabFrameCutsTheCellAfterItsBorders) {
    struct Case {
        uint16_t width, height;
        int16_t column, row;
        int originX, originY;
    };
    gfx::Picture sheet{};
    gfx::allocPicture(sheet);
    for (size_t offset = 0; offset < gfx::kPictureBlockBytes; ++offset) {
        sheet.pixels[offset] = patternAt(offset);
    }
    // A one-pixel border precedes a cell both ways, so cell (2, 1) of 16 x 16 starts at column 17
    // * 2 + 1 = 35 and row 17 * 1 + 1 = 18.
    for (const Case& c :
         {Case{16, 16, 2, 1, 35, 18}, Case{24, 24, 1, 0, 26, 1}, Case{48, 8, 0, 3, 1, 28}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        gfx::spriteWidth = c.width;
        gfx::spriteHeight = c.height;
        gfx::initSprite(sprite, 0, 0, 0, 0, 0, 0);
        gfx::grabFrame(sheet, sprite, 5, c.column, c.row);

        ASSERT_EQ(machine::farBlockSize(sprite.frames[5]), c.width * c.height + 1u);
        for (int i = 0; i < c.height; ++i) {
            for (int j = 0; j < c.width; ++j) {
                const size_t offset = (c.originY + i) * 320 + c.originX + j;
                ASSERT_EQ(sprite.frames[5][i * c.width + j], patternAt(offset)) << i << "," << j;
            }
        }
        gfx::freeSprite(sprite);
    }
    gfx::freePicture(sheet);
}

TEST_F(SpriteTest, SheetReadsPastTheSheetBlockAreBlankUntilTheOffsetWraps) {
    gfx::setSpriteSize24();
    gfx::Picture sheet{};
    gfx::allocPicture(sheet);
    std::memset(sheet.pixels, 7, gfx::kPictureBlockBytes);
    gfx::initSprite(sprite, 0, 0, 0, 0, 0, 0);

    // Row 8 of 24 x 24 cells starts at sheet offset 64,320: beyond the block
    // for four rows, then wrapped to the top of the sheet.
    gfx::grabFrame(sheet, sprite, 0, 0, 8);

    for (int i = 0; i < 24; ++i) {
        // Row 3 starts at 65,281, past the 64,001-byte block, and reads 0; row 4 would start at
        // 65,601, which wraps to 65 and reads the sheet's 7.
        EXPECT_EQ(sprite.frames[0][i * 24], i < 4 ? 0 : 7) << "row " << i;
    }
    gfx::freePicture(sheet);
}

TEST_F(SpriteTest, SaveUnderBlockHoldsTheProductPlusOne) {
    gfx::spriteWidth = 48;
    gfx::spriteHeight = 8;
    gfx::initSprite(sprite, 1, 2, 3, 4, 5, 6);
    // 48 * 8 is 384, and one spare byte follows.
    EXPECT_EQ(machine::farBlockSize(sprite.saveUnderBlock), 385u);
    EXPECT_EQ(sprite.width, 48);
    EXPECT_EQ(sprite.height, 8);
    EXPECT_EQ(sprite.startX, 1);
    EXPECT_EQ(sprite.startY, 2);
    EXPECT_EQ(sprite.spare[3], 6);
}

TEST_F(SpriteTest, ALargerSizeThanTheBlocksWereMadeForStaysInsideThem) {
    gfx::setSpriteSize16();
    gfx::initSprite(sprite, 100, -100, 0, 0, 0, 0);
    giveSolidFrame(kInk);

    gfx::setSpriteSize24();
    gfx::saveUnder(sprite);
    gfx::drawSprite(sprite);

    // The 257-byte frame spread over rows of 24: ten full rows and 17 pixels
    // of the next, the last of them the frame's blank spare byte.
    EXPECT_EQ(changedOffsets().size(), 256u);
    // 10 * 24 + 15 is 255, the last inked byte; byte 256 is the spare one and leaves its pixel
    // alone.
    EXPECT_EQ(backBuffer[gfx::pixelOffset(100 + 15, -100 + 10)], kInk);
    const uint16_t pastTheFrame = gfx::pixelOffset(100 + 16, -100 + 10);
    EXPECT_EQ(backBuffer[pastTheFrame], before[pastTheFrame]);
    // The save block has 257 bytes as well, enough to cover what was drawn.
    gfx::restoreUnder(sprite);
    EXPECT_TRUE(changedOffsets().empty());
}

TEST_F(SpriteTest, FramesOutsideTheSlotsOrEmptyDrawNothing) {
    gfx::setSpriteSize16();
    gfx::initSprite(sprite, 100, -100, 0, 0, 0, 0);
    giveSolidFrame(kInk);
    gfx::Picture sheet{};
    gfx::allocPicture(sheet);
    gfx::grabFrame(sheet, sprite, 24, 0, 0);
    gfx::grabFrame(sheet, sprite, -1, 0, 0);
    gfx::freePicture(sheet);
    EXPECT_EQ(sprite.frameCount, 1) << "a slot outside 0-23 is not grabbed";

    // -1 and 24 lie outside the slots; 1 is a valid slot that was never filled.
    for (int16_t frame : {int16_t{-1}, int16_t{1}, int16_t{24}}) {
        sprite.currentFrame = frame;
        gfx::drawSprite(sprite);
        EXPECT_TRUE(changedOffsets().empty()) << "frame " << frame;
    }
}

TEST_F(SpriteTest, GrabIntoAUsedSlotKeepsTheOldBlockAndCountsBoth) {
    gfx::setSpriteSize16();
    gfx::initSprite(sprite, 0, 0, 0, 0, 0, 0);
    giveSolidFrame(1);
    uint8_t* first = sprite.frames[0];
    const size_t inUse = machine::farMemoryInUse();

    giveSolidFrame(2);

    EXPECT_NE(sprite.frames[0], first);
    EXPECT_EQ(sprite.frameCount, 2);
    EXPECT_EQ(machine::farMemoryInUse(), inUse + 257);
    // The sprite no longer points at the old block, so freeSprite cannot release it and the test
    // has to.
    machine::farFree(first);
}

TEST_F(SpriteTest, FreeSpriteReleasesEveryBlockOnce) {
    // Measured before initSprite, so the save block counts as well as the frame.
    const size_t inUse = machine::farMemoryInUse();
    gfx::setSpriteSize16();
    gfx::initSprite(sprite, 0, 0, 0, 0, 0, 0);
    giveSolidFrame(1);

    gfx::freeSprite(sprite);
    gfx::freeSprite(sprite);

    EXPECT_EQ(machine::farMemoryInUse(), inUse);
    EXPECT_EQ(sprite.saveUnderBlock, nullptr);
    EXPECT_EQ(sprite.frames[0], nullptr);
}

}  // namespace
