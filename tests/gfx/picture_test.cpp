/*
 * Tests the loading, checking, showing and freeing of run-length coded pictures. A test writes a
 * file into its scratch directory, loads it and compares the decoded block, the palette and the
 * display's colours with what the file was built from. The block is one byte longer than the
 * 64,000 pixels, and the palette marker 12 lands in that spare byte. In the code a byte from 192
 * up is a run of that byte less 192, with the colour in the next byte; lower bytes stand for
 * themselves. Palette bytes are stored shifted right by two.
 */
#include "gfx/picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/video.h"
#include "gfx_test_support.h"
#include "machine/console.h"
#include "machine/machine.h"
#include "support/platform_skips.h"

namespace {

using gfx::kPictureBlockBytes;
using gfx::kPicturePixels;
using gfxtest::Palette;

// Runs of 7 that cross row boundaries, between single pixels of every value.
std::vector<uint8_t> testPixels() {
    std::vector<uint8_t> pixels(kPicturePixels);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Pixels 319 to 325 are 29, for example, a run that starts on the last pixel of row 0, and
        // pixels 7 to 10 are the singles 217, 248, 23 and 54. Singles of 192 and above cannot be
        // written as plain bytes, so they have to be coded as runs of one.
        pixels[i] = static_cast<uint8_t>(i % 11 < 7 ? i / 11 : i * 31);
    }
    return pixels;
}

Palette testPalette() {
    Palette palette;
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = static_cast<uint8_t>(i * 5);
    }
    // The four bytes whose shift matters most.
    palette[0] = 0;
    // After the shift by two these three give 0, 1 and 63: 3 is the largest byte that vanishes and
    // 4 the smallest that does not.
    palette[1] = 3;
    palette[2] = 4;
    palette[3] = 255;
    return palette;
}

std::vector<uint8_t> dacCopy() {
    const uint8_t* dac = machine::dacTable();
    return std::vector<uint8_t>(dac, dac + machine::kDacBytes);
}

// A newline ends each row, so a search finds a message only if it stands within one row.
std::string consoleText() {
    std::string text;
    for (int row = 0; row < machine::kConsoleRows; ++row) {
        for (int column = 0; column < machine::kConsoleColumns; ++column) {
            text += static_cast<char>(machine::consoleCell(row, column).character);
        }
        text += '\n';
    }
    return text;
}

class PictureTest : public gfxtest::InScratchDirectory {
  protected:
    // Allocation comes after the base classes have powered the machine and entered the scratch
    // directory, and the release before they undo it.
    PictureTest() { gfx::allocPicture(picture); }
    ~PictureTest() override { gfx::freePicture(picture); }

    std::vector<uint8_t> decoded() const {
        return std::vector<uint8_t>(picture.pixels, picture.pixels + kPictureBlockBytes);
    }

    gfx::Picture picture{};
};

TEST_F(PictureTest, WellFormedFileFillsPixelsMarkerHeaderAndPalette) {
    const std::vector<uint8_t> pixels = testPixels();
    const std::vector<uint8_t> file = gfxtest::wellFormedPicture(pixels, testPalette());
    gfxtest::writeFile("pic.dat", file);

    gfx::loadPicture("pic.dat", picture, 1);

    std::vector<uint8_t> expected = pixels;
    expected.push_back(12);  // the palette marker lands in the spare byte
    EXPECT_EQ(decoded(), expected);
    EXPECT_EQ(0, std::memcmp(picture.header, file.data(), 128));
    EXPECT_EQ(picture.palette[0], 0);
    EXPECT_EQ(picture.palette[1], 0);
    EXPECT_EQ(picture.palette[2], 1);
    EXPECT_EQ(picture.palette[3], 63);
    const Palette palette = testPalette();
    for (size_t i = 4; i < palette.size(); ++i) {
        ASSERT_EQ(picture.palette[i], palette[i] >> 2) << "palette byte " << i;
    }
    EXPECT_EQ(dacCopy(), std::vector<uint8_t>(picture.palette, picture.palette + 768));
}

// The PC took its time over a picture: the open, every KiB read and the
// decoding, about a quarter of a second for a full-screen picture.
TEST_F(PictureTest, LoadingTakesTheTimeOfTheReadAndTheDecoding) {
    const std::vector<uint8_t> file = gfxtest::wellFormedPicture(testPixels(), testPalette());
    gfxtest::writeFile("pic.dat", file);
    const uint64_t before = machine::now();

    gfx::loadPicture("pic.dat", picture, 1);

    // The machine's clock moves by a computed amount, so the cost can be compared exactly: a fixed
    // charge for the open, a share for the bytes and one for the pixels. Both products are taken
    // before dividing, as integer division would otherwise drop the part KiB.
    const uint64_t expected = machine::kFileOpenCounts +
                              file.size() * machine::kCountsPerKiBRead / 1024 +
                              kPicturePixels * machine::kCountsPer1000Pixels / 1000;
    EXPECT_EQ(machine::now() - before, expected);
    EXPECT_NEAR(static_cast<double>(expected) / machine::kPitHz, 0.25, 0.05) << file.size();
}

TEST_F(PictureTest, WithoutSendPaletteTheDisplayKeepsItsColours) {
    gfxtest::writeFile("pic.dat", gfxtest::wellFormedPicture(testPixels(), testPalette()));
    const std::vector<uint8_t> before = dacCopy();

    gfx::loadPicture("pic.dat", picture, 0);

    EXPECT_EQ(dacCopy(), before);
    EXPECT_EQ(picture.palette[3], 63);
    // 767 * 5 is 3835, whose low byte 251 shifts to 62.
    EXPECT_EQ(picture.palette[767], (767 * 5 & 0xFF) >> 2);
}

TEST_F(PictureTest, RunOfLengthZeroConsumesItsValueAndStoresNothing) {
    // 192 is a run of 0. Were its value 77 stored or taken as a literal, all later pixels would be
    // one place off.
    std::vector<uint8_t> code = {192, 77};
    const std::vector<uint8_t> pixels = testPixels();
    const std::vector<uint8_t> rest = gfxtest::encodePixels(pixels);
    code.insert(code.end(), rest.begin(), rest.end());
    code.push_back(12);
    gfxtest::writeFile("pic.dat", gfxtest::pictureFile(code, testPalette()));

    gfx::loadPicture("pic.dat", picture, 1);

    std::vector<uint8_t> expected = pixels;
    expected.push_back(12);
    EXPECT_EQ(decoded(), expected);
}

TEST_F(PictureTest, RunCrossingTheBlockEndIsCutAndEndsTheDecoding) {
    // 63,990 pixels of colour 1, then a run of 63 of colour 9 that would reach
    // index 64,052; the bytes after it must not be taken as pixels.
    std::vector<uint8_t> code = gfxtest::encodePixels(std::vector<uint8_t>(63990, 1));
    code.push_back(192 + 63);
    code.push_back(9);
    code.insert(code.end(), 40, 5);
    gfxtest::writeFile("pic.dat", gfxtest::pictureFile(code, testPalette()));

    gfx::loadPicture("pic.dat", picture, 1);

    std::vector<uint8_t> expected(63990, 1);
    // Just 11 of the 63 pixels fit, at indices 63,990 to 64,000, the spare byte included.
    expected.resize(kPictureBlockBytes, 9);
    EXPECT_EQ(decoded(), expected);
    EXPECT_EQ(picture.palette[3], 63);
}

TEST_F(PictureTest, ShortFileDecodesEndOfFileAsRunsOfColour255) {
    // The header, then a literal 7 and a run of eight 8s.
    std::vector<uint8_t> file(128 + 3, 0);
    file[128] = 7;
    file[129] = 200;
    file[130] = 8;
    gfxtest::writeFile("short.dat", file);

    gfx::loadPicture("short.dat", picture, 1);

    std::vector<uint8_t> expected = {7, 8, 8, 8, 8, 8, 8, 8, 8};
    // A read at the end of the file gives 255, which means a run of 63, and the colour read next
    // is 255 too, so the rest of the block, spare byte included, fills with 255.
    expected.resize(kPictureBlockBytes, 255);
    EXPECT_EQ(decoded(), expected);
    // Shorter than a palette: every palette read meets the end of the file.
    EXPECT_EQ(std::vector<uint8_t>(picture.palette, picture.palette + 768),
              std::vector<uint8_t>(768, 63));
    EXPECT_EQ(dacCopy(), std::vector<uint8_t>(768, 63));
}

TEST_F(PictureTest, MissingOrUnreadableFileEndsTheRunNamingTheFileAndWhy) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    std::filesystem::create_directory("folder.afg");
    ASSERT_EQ(mkfifo("pipe.afg", 0644), 0);  // must not wait for a writer
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case c :
         {Case{"absent.afg", "No such file or directory"}, Case{"folder.afg", "Is a directory"},
          Case{"pipe.afg", "not a regular file"}}) {
        testing::internal::CaptureStderr();
        try {
            gfx::loadPicture(c.name, picture, 1);
            // A file that cannot be opened ends the run by throwing RunEnded with a nonzero
            // status, so returning from loadPicture is the failure here.
            ADD_FAILURE() << c.name << " must end the run";
        } catch (const machine::RunEnded& ended) {
            EXPECT_NE(ended.status, 0);
        }
        // Collecting the text also ends the capture, which has to happen before the next case
        // starts one.
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(message, "kestrovane: cannot open picture file \"" + std::string(c.name) +
                               "\": " + c.reason + "\n");
    }
}

TEST_F(PictureTest, OnlyDataOf64000PixelsAndTheMarkerIsWhole) {
    const std::vector<uint8_t> whole = gfxtest::wellFormedPicture(testPixels(), testPalette());
    std::vector<uint8_t> cutShort(whole.begin(), whole.begin() + 5000);
    std::vector<uint8_t> markerless =
        gfxtest::pictureFile(gfxtest::encodePixels(testPixels()), testPalette());
    std::vector<uint8_t> markerAsRun = gfxtest::encodePixels(testPixels());
    // 193 is a run of one, so this puts 12 in the spare byte just as the plain marker does. The
    // decoded block looks the same, and the check still has to refuse it.
    markerAsRun.insert(markerAsRun.end(), {193, 12});
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool whole;
    };
    const Case cases[] = {
        {"well formed", whole, true},
        {"cut short", cutShort, false},
        {"empty", {}, false},
        {"no marker", markerless, false},
        {"marker as a run", gfxtest::pictureFile(markerAsRun, testPalette()), false},
    };
    for (const Case& c : cases) {
        gfxtest::writeFile("pic.dat", c.file);
        const uint64_t before = machine::now();
        EXPECT_EQ(gfx::pictureFileIsWhole("pic.dat"), c.whole) << c.what;
        EXPECT_EQ(machine::now(), before) << "the check takes no game time";
        // Files that fail the check still load, without a message or an end to the run.
        testing::internal::CaptureStderr();
        gfx::loadPicture("pic.dat", picture, 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "loaded and shown as decoded";
    }
    ASSERT_EQ(mkfifo("pipe.afg", 0644), 0);
    // Unlike loading, the check answers false for a pipe or an absent file instead of ending the
    // run.
    EXPECT_FALSE(gfx::pictureFileIsWhole("pipe.afg"));
    EXPECT_FALSE(gfx::pictureFileIsWhole("absent.afg"));
}

// The check's decoding serves the next load of the very same file, which
// takes the same time as ever; a file put in its place since is read anew.
TEST_F(PictureTest, ALoadAfterTheCheckGivesWhatTheFileHoldsThen) {
    const std::vector<uint8_t> first = gfxtest::wellFormedPicture(testPixels(), testPalette());
    gfxtest::writeFile("pic.dat", first);
    gfx::loadPicture("pic.dat", picture, 1);
    const std::vector<uint8_t> unchecked = decoded();

    ASSERT_TRUE(gfx::pictureFileIsWhole("pic.dat"));
    // Timed from after the check, to show that the load is charged in full even if the pixels are
    // already decoded.
    const uint64_t before = machine::now();
    gfx::loadPicture("pic.dat", picture, 1);
    const uint64_t took = machine::now() - before;
    EXPECT_EQ(decoded(), unchecked);
    EXPECT_EQ(took, machine::kFileOpenCounts + first.size() * machine::kCountsPerKiBRead / 1024 +
                        kPicturePixels * machine::kCountsPer1000Pixels / 1000);

    ASSERT_TRUE(gfx::pictureFileIsWhole("pic.dat"));
    std::vector<uint8_t> otherPixels = testPixels();
    // Both pixels were 9, as 100 / 11 and 101 / 11 are 9, so pixels kept from the first file would
    // show.
    otherPixels[100] = 77;
    otherPixels[101] = 78;
    const std::vector<uint8_t> second = gfxtest::wellFormedPicture(otherPixels, testPalette());
    gfxtest::writeFile("new.dat", second);
    std::filesystem::rename("new.dat", "pic.dat");
    gfx::loadPicture("pic.dat", picture, 1);
    EXPECT_EQ(picture.pixels[100], 77);
    EXPECT_EQ(picture.pixels[101], 78);
}

TEST_F(PictureTest, ShowPictureCopiesThePixelsButNotTheSpareByte) {
    gfxtest::writeFile("pic.dat", gfxtest::wellFormedPicture(testPixels(), testPalette()));
    gfx::loadPicture("pic.dat", picture, 0);
    // The picture's own spare byte holds 12, so copying one byte too many would replace the 99.
    gfx::screen()[kPicturePixels] = 99;

    gfx::showPicture(picture);

    EXPECT_EQ(0, std::memcmp(gfx::screen(), picture.pixels, kPicturePixels));
    EXPECT_EQ(gfx::screen()[kPicturePixels], 99);
}

TEST_F(PictureTest, FreePictureReleasesTheBlockOnce) {
    const size_t inUse = machine::farMemoryInUse();

    gfx::freePicture(picture);
    // The second call finds the pointer already null and must change nothing; the fixture's
    // destructor makes a third.
    gfx::freePicture(picture);

    EXPECT_EQ(picture.pixels, nullptr);
    EXPECT_EQ(machine::farMemoryInUse(), inUse - kPictureBlockBytes);
}

TEST_F(PictureTest, FailedAllocationIsReportedAndTheRecordStaysHarmless) {
    gfxtest::writeFile("pic.dat", gfxtest::wellFormedPicture(testPixels(), testPalette()));
    const size_t limit = 16u * 1024u * 1024u;
    // With the limit at the amount in use, the next allocation fails. It is raised again before
    // the load, so that only the picture's block is refused.
    machine::setFarMemoryLimit(machine::farMemoryInUse());
    gfx::Picture unallocated{};
    gfx::allocPicture(unallocated);
    machine::setFarMemoryLimit(limit);
    std::memset(gfx::screen(), 3, kPicturePixels);

    gfx::loadPicture("pic.dat", unallocated, 1);
    gfx::showPicture(unallocated);

    EXPECT_EQ(unallocated.pixels, nullptr);
    EXPECT_NE(consoleText().find("couldn't allocate screen buffer"), std::string::npos);
    EXPECT_EQ(unallocated.palette[3], 63) << "the palette is still read";
    EXPECT_EQ(dacCopy(), std::vector<uint8_t>(unallocated.palette, unallocated.palette + 768));
    EXPECT_EQ(std::vector<uint8_t>(gfx::screen(), gfx::screen() + kPicturePixels),
              std::vector<uint8_t>(kPicturePixels, 3));
}

}  // namespace
