#include "host/desktop/sharp_scaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/common/frame_pixels.h"
#include "host/sdl/present_path.h"

namespace host {
namespace {

TEST(SharpTaps, AWholeMultipleIsBlownUpWithHardEdgesOnly) {
    const std::vector<ScaleTap> taps = sharpTaps(kFrameWidth, 3 * kFrameWidth, 3);
    for (size_t i = 0; i < taps.size(); ++i) {
        EXPECT_EQ(taps[i].first, i / 3) << i;
        EXPECT_EQ(taps[i].weight, 0) << i;
    }
}

// Every frame pixel keeps a hard-edged core, and at most one picture pixel
// between two neighbours is a blend of the two, in the sizes the window takes.
TEST(SharpTaps, BlendOnlyOnePixelAtEachEdgeBetweenNeighbours) {
    const struct {
        int frame, picture;
    } cases[] = {{200, 720}, {200, 960}, {320, 1440}, {200, 1080}, {320, 2880}, {200, 601}};
    for (const auto& c : cases) {
        const int factor = (c.picture + c.frame - 1) / c.frame;
        const std::vector<ScaleTap> taps = sharpTaps(c.frame, c.picture, factor);
        std::vector<int> pure(static_cast<size_t>(c.frame), 0);
        std::vector<int> blended(static_cast<size_t>(c.frame), 0);
        uint16_t previous = 0;
        for (const ScaleTap& tap : taps) {
            ASSERT_LT(tap.first, c.frame);
            ASSERT_GE(tap.first, previous);
            previous = tap.first;
            if (tap.weight == 0) {
                ++pure[tap.first];
            } else {
                ASSERT_EQ(tap.second, tap.first + 1);
                ASSERT_LT(tap.weight, 256);
                ++blended[tap.first];
            }
        }
        for (int i = 0; i < c.frame; ++i) {
            EXPECT_GE(pure[static_cast<size_t>(i)], c.picture / c.frame - 1)
                << c.frame << " -> " << c.picture << " at " << i;
            EXPECT_LE(blended[static_cast<size_t>(i)], 1) << c.frame << " -> " << c.picture;
        }
    }
}

// 200 rows blown up four times to 800, then shrunk to 720: picture row 3
// samples 0.39 of the way from blown-up row 3 (frame row 0) to row 4 (frame
// row 1); row 2 lies wholly inside frame row 0.
TEST(SharpTaps, BlendsAtTheFilterSamplePoint) {
    const std::vector<ScaleTap> taps = sharpTaps(kFrameHeight, 720, 4);
    EXPECT_EQ(taps[2].first, 0);
    EXPECT_EQ(taps[2].weight, 0);
    EXPECT_EQ(taps[3].first, 0);
    EXPECT_EQ(taps[3].second, 1);
    EXPECT_EQ(taps[3].weight, 99);  // 256 x 0.389
    EXPECT_EQ(taps[719].first, 199);
    EXPECT_EQ(taps[719].weight, 0);
}

TEST(SharpTaps, ShrinkingBelowTheFrameBlendsAsALinearFilter) {
    // The smallest window: 266 columns for 320, factor 1.
    const std::vector<ScaleTap> taps = sharpTaps(kFrameWidth, 266, 1);
    ASSERT_EQ(taps.size(), 266u);
    EXPECT_EQ(taps.front().first, 0);
    EXPECT_EQ(taps.back().first, 318);
    EXPECT_EQ(taps.back().second, 319);
}

// Rows alternate black and white: the 960 x 720 picture shows each row as
// pure rows of its colour with at most one grey row at each edge, whose grey
// is the blend's weight; columns need no blend at three times the width.
TEST(DrawSharp, DrawsPureAndBlendedRowsIntoAPaddedPicture) {
    std::vector<uint8_t> frame(kFrameWidth * kFrameHeight);
    for (int y = 0; y < kFrameHeight; ++y) {
        std::fill_n(frame.begin() + y * kFrameWidth, kFrameWidth, static_cast<uint8_t>(y % 2));
    }
    uint32_t palette[256] = {0xFF000000u, 0xFFFFFFFFu};
    SharpScale scale = sharpScaleFor({960, 720});
    constexpr int kPitch = 960 * 4 + 64;
    constexpr uint8_t kUntouched = 0xAB;
    std::vector<uint8_t> out(static_cast<size_t>(kPitch) * 720, kUntouched);
    drawSharp(scale, frame.data(), palette, out.data(), kPitch);

    for (int y = 0; y < 720; ++y) {
        const uint8_t* row = out.data() + y * kPitch;
        const ScaleTap& tap = scale.rows[static_cast<size_t>(y)];
        const uint8_t white = tap.first % 2 == 1 ? 255 : 0;
        const int expected = tap.weight == 0 ? white
                             : white == 255  ? 255 - tap.weight
                                             : tap.weight * 255 / 256;
        for (int x = 0; x < 960; x += 7) {
            EXPECT_EQ(row[x * 4 + 1], expected) << "row " << y << " column " << x;
            EXPECT_EQ(row[x * 4 + 3], 0xFF) << "row " << y;
        }
        EXPECT_EQ(row[960 * 4], kUntouched) << "the padding of row " << y;
        EXPECT_EQ(row[kPitch - 1], kUntouched) << "the padding of row " << y;
    }
}

// Redrawing only the rows a changed frame row reaches gives the picture a
// whole draw would, and touches no row beyond them.
TEST(DrawSharp, OnlyTheRowsTheChangedFrameRowsReachAreRedrawn) {
    std::vector<uint8_t> frame(kFrameWidth * kFrameHeight, 1);
    uint32_t palette[256] = {0xFF000000u, 0xFF204060u, 0xFFFFFFFFu};
    SharpScale scale = sharpScaleFor({1000, 750});
    constexpr int kPitch = 1000 * 4;
    std::vector<uint8_t> partial(static_cast<size_t>(kPitch) * 750);
    drawSharp(scale, frame.data(), palette, partial.data(), kPitch);
    const std::vector<uint8_t> before = partial;

    for (int y : {0, 57, 199}) {
        std::fill_n(frame.begin() + y * kFrameWidth + 10, 100, uint8_t{2});
    }
    std::vector<uint8_t> changed(kFrameHeight, 0);
    changed[0] = changed[57] = changed[199] = 1;
    drawSharpRows(scale, frame.data(), palette, partial.data(), kPitch, changed.data());
    std::vector<uint8_t> whole(partial.size());
    drawSharp(scale, frame.data(), palette, whole.data(), kPitch);

    EXPECT_EQ(partial, whole);
    int redrawn = 0;
    for (int y = 0; y < 750; ++y) {
        const bool reached = pictureRowChanged(scale.rows[static_cast<size_t>(y)], changed.data());
        const bool differs =
            !std::equal(partial.begin() + y * kPitch, partial.begin() + (y + 1) * kPitch,
                        before.begin() + y * kPitch);
        EXPECT_EQ(differs, reached) << "row " << y;
        redrawn += reached;
    }
    EXPECT_GT(redrawn, 3 * 3);
    EXPECT_LT(redrawn, 3 * 6);
}

TEST(PresentPath, TheProcessorDrawsWhereTheRendererRasterizesOnIt) {
    const struct {
        const char* sdl;
        const char* gl;
        PresentPath path;
    } cases[] = {
        {"software", nullptr, PresentPath::ProcessorScale},
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", PresentPath::ProcessorScale},
        {"opengles2", "softpipe", PresentPath::ProcessorScale},
        {"opengl", "Software Rasterizer", PresentPath::ProcessorScale},
        {"opengl", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)",
         PresentPath::GpuPasses},
        {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", PresentPath::GpuPasses},
        {"opengl", nullptr, PresentPath::GpuPasses},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(presentPathFor(c.sdl, c.gl), c.path) << c.sdl << " " << (c.gl ? c.gl : "-");
    }
}

}  // namespace
}  // namespace host
