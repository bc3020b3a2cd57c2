// The generated pictures as the game reads them: size, palette, colour plan
// and the legibility of every text the game draws over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "data_files.h"
#include "loaded_picture.h"

namespace datatest {
namespace {

TEST(PictureFiles, DecodeToFullPictureWithMarkerAndFilePalette) {
    for (const std::string& name : pictureNames()) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> file = readBytes(dataPath(name));
        ASSERT_GT(file.size(), 128u + 768u + 1);
        EXPECT_EQ(file[0], 10);  // header written in full
        EXPECT_EQ(file[1], 5);
        EXPECT_EQ(file[3], 8);
        EXPECT_EQ(file[file.size() - 769], 12);

        const LoadedPicture picture = loadWithGameReader(name);
        // The run-length data ends exactly at the 64,000th pixel: the next
        // byte the reader takes is the palette marker.
        EXPECT_EQ(picture.pixels[64000], 12);
        for (int i = 0; i < 768; ++i) {
            ASSERT_EQ(picture.palette[i], file[file.size() - 768 + i] >> 2) << "entry " << i / 3;
        }
    }
}

TEST(PictureFiles, ShareOneColourPlan) {
    // Sheets are shown in the palette of whichever background is loaded, so
    // sprite and text colours must mean the same in every picture; 0 and 255
    // stay black because the fade leaves them untouched.
    const LoadedPicture reference = loadWithGameReader("r1b.dat");
    for (const std::string& name : pictureNames()) {
        SCOPED_TRACE(name);
        const LoadedPicture picture = loadWithGameReader(name);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(picture.palette[c], 0);
            EXPECT_EQ(picture.palette[255 * 3 + c], 0);
        }
        for (int i = 3; i < 102 * 3; ++i) {
            ASSERT_EQ(picture.palette[i], reference.palette[i]) << "entry " << i / 3;
        }
    }
}

struct DrawnText {
    const char* picture;
    int x;
    int y;
    int length;  // characters, wide enough for the longest value shown
    int colour;
};

// Every text the game draws transparently over a picture, at its place.
const DrawnText kDrawnTexts[] = {
    {"r1b.dat", 135, 80, 6, 33},  {"r1b.dat", 115, 80, 12, 39}, {"r1b.dat", 50, 75, 26, 34},
    {"r1b.dat", 95, 80, 18, 33},  {"r1b.dat", 110, 80, 14, 39}, {"r1b.dat", 90, 72, 18, 50},
    {"r1b.dat", 90, 90, 28, 39},  {"r1b.dat", 90, 98, 24, 34},  {"r1b.dat", 90, 106, 19, 39},
    {"r1b.dat", 90, 114, 19, 34}, {"r1b.dat", 90, 122, 19, 39}, {"r1b.dat", 90, 130, 19, 34},
    {"r5b.dat", 135, 80, 6, 33},  {"r5b.dat", 115, 80, 12, 39}, {"r5b.dat", 50, 75, 26, 34},
    {"r5b.dat", 110, 80, 14, 39}, {"r5b.dat", 90, 72, 18, 50},  {"r5b.dat", 90, 90, 28, 39},
    {"r5b.dat", 90, 98, 24, 34},  {"r5b.dat", 90, 106, 19, 39}, {"r5b.dat", 90, 114, 19, 34},
    {"r5b.dat", 90, 122, 19, 39}, {"r5b.dat", 90, 130, 19, 34}, {"r5b.dat", 100, 60, 17, 33},
    {"r5b.dat", 95, 50, 16, 39},
};

constexpr int kMinimumContrast = 70;

TEST(PictureFiles, TextsStandOutFromWhatLiesUnderThem) {
    for (const DrawnText& text : kDrawnTexts) {
        SCOPED_TRACE(std::string(text.picture) + " at " + std::to_string(text.x) + "," +
                     std::to_string(text.y) + " colour " + std::to_string(text.colour));
        const LoadedPicture picture = loadWithGameReader(text.picture);
        const int ink = picture.luminance(text.colour);
        const int right = std::min(320, text.x + text.length * 8);
        for (int y = text.y; y < text.y + 8; ++y) {
            for (int x = text.x; x < right; ++x) {
                const int under = picture.at(x, y);
                ASSERT_NE(under, text.colour) << "at " << x << "," << y;
                ASSERT_GE(std::abs(ink - picture.luminance(under)), kMinimumContrast)
                    << "at " << x << "," << y;
            }
        }
    }
}

TEST(PictureFiles, EveryCyclingColourReadsUnderPressAKey) {
    const LoadedPicture picture = loadWithGameReader("r1i.dat");
    for (int colour = 33; colour <= 101; ++colour) {
        SCOPED_TRACE(colour);
        const int ink = picture.luminance(colour);
        for (int y = 190; y < 198; ++y) {
            for (int x = 220; x < 316; ++x) {
                ASSERT_GE(std::abs(ink - picture.luminance(picture.at(x, y))), kMinimumContrast)
                    << "at " << x << "," << y;
            }
        }
    }
}

TEST(PictureFiles, BackgroundsLeaveTheStatusRowsInTheTextsCellColour) {
    // The status line's cells are drawn opaque, their clear pixels colour 0:
    // anything else under them would show each field in a box.
    for (const char* name : {"r1b.dat", "r5b.dat"}) {
        const LoadedPicture picture = loadWithGameReader(name);
        for (int y = 191; y < 199; ++y) {
            for (int x = 0; x < 320; ++x) {
                ASSERT_EQ(picture.at(x, y), 0) << name << " at " << x << "," << y;
            }
        }
    }
}

TEST(PictureFiles, TitleLeavesTheQuestionBandBlack) {
    // The question is drawn with black cell backgrounds; the band around it
    // is black too, so it reads as one strip.
    const LoadedPicture picture = loadWithGameReader("vanrel.afg");
    for (int y = 64; y < 74; ++y) {
        for (int x = 48; x < 276; ++x) {
            ASSERT_EQ(picture.at(x, y), 0) << "at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace datatest
