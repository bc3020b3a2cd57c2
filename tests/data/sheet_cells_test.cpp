// Every frame the rounds cut from the sprite sheets is there, and the gun and
// its shot line up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loaded_picture.h"

namespace datatest {
namespace {

struct Cell {
    int column;
    int row;
};

struct SheetCells {
    const char* sheet;
    int width;
    int height;
    std::vector<Cell> cells;
};

const std::vector<SheetCells>& usedCells() {
    static const std::vector<SheetCells> sheets = {
        {"heli.dat", 24, 24, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}}},
        {"gy.dat", 16, 16, {{0, 0}, {1, 0}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 6}, {5, 6},
                            {2, 7}, {3, 7}, {4, 7}, {5, 7}, {0, 5}, {0, 8}, {1, 8}, {2, 8},
                            {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}, {9, 8}, {10, 8}}},
        {"npe.dat", 48, 8, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    };
    return sheets;
}

// The frame as the game cuts it: pixel (j, i) of cell (c, r).
std::vector<uint8_t> cutFrame(const LoadedPicture& sheet, int width, int height, Cell cell) {
    std::vector<uint8_t> frame;
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            frame.push_back(
                sheet.at((width + 1) * cell.column + 1 + j, (height + 1) * cell.row + 1 + i));
        }
    }
    return frame;
}

int litPixels(const std::vector<uint8_t>& frame) {
    int lit = 0;
    for (uint8_t p : frame) {
        lit += p != 0;
    }
    return lit;
}

TEST(SheetCells, EveryFrameTheGameCutsHasAnImage) {
    for (const SheetCells& sheet : usedCells()) {
        const LoadedPicture picture = loadWithGameReader(sheet.sheet);
        for (const Cell& cell : sheet.cells) {
            SCOPED_TRACE(std::string(sheet.sheet) + " cell " + std::to_string(cell.column) + "," +
                         std::to_string(cell.row));
            EXPECT_GT(litPixels(cutFrame(picture, sheet.width, sheet.height, cell)), 8);
        }
    }
}

TEST(SheetCells, GroundBlastImagesGrowOverEachOther) {
    const LoadedPicture picture = loadWithGameReader("npe.dat");
    int previous = 0;
    for (int image = 0; image < 4; ++image) {
        const int lit = litPixels(cutFrame(picture, 48, 8, {image, 0}));
        EXPECT_GT(lit, previous) << "image " << image;
        previous = lit;
    }
}

// Columns holding lit pixels in the given rows of a 24 x 24 frame.
std::vector<int> litColumns(const std::vector<uint8_t>& frame, int firstRow, int lastRow) {
    std::vector<int> columns;
    for (int j = 0; j < 24; ++j) {
        for (int i = firstRow; i <= lastRow; ++i) {
            if (frame[static_cast<size_t>(i) * 24 + j] != 0) {
                columns.push_back(j);
                break;
            }
        }
    }
    return columns;
}

TEST(SheetCells, ShotLeavesFromTheGunsBarrel) {
    // The shot takes the gun's x, so its tracer and the barrel tip must sit on
    // the same columns, around the middle of the 24-pixel cell.
    const LoadedPicture picture = loadWithGameReader("heli.dat");
    const std::vector<int> tracer = litColumns(cutFrame(picture, 24, 24, {0, 3}), 0, 23);
    ASSERT_FALSE(tracer.empty());
    EXPECT_GE(tracer.front(), 9);
    EXPECT_LE(tracer.back(), 14);
    for (int gun = 0; gun < 4; gun += 2) {
        const std::vector<uint8_t> frame = cutFrame(picture, 24, 24, {gun, 2});
        int top = 0;
        while (litColumns(frame, top, top).empty()) {
            ++top;
        }
        const std::vector<int> tip = litColumns(frame, top, top + 2);
        SCOPED_TRACE("gun cell " + std::to_string(gun));
        EXPECT_GE(tip.front(), 7);
        EXPECT_LE(tip.back(), 16);
        EXPECT_LE(tip.front(), tracer.front());
        EXPECT_GE(tip.back(), tracer.back());
    }
}

}  // namespace
}  // namespace datatest
