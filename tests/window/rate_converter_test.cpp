// The game's samples at the device's rate, as the window hands them over.
#include "host/realtime/rate_converter.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

TEST(RateConverter, DrawsEachOutputSampleOnTheLineBetweenItsInputSamples) {
    // One sample in gives two out, on one channel. The -300 itself would be the first output of
    // the next piece.
    RateConverter twice(1, 2, 1);
    std::vector<int16_t> out;
    const int16_t in[] = {100, 300, -300};
    twice.convert(in, 3, out);
    // One input sample late: the line from silence to 100, to 300, to -300.
    EXPECT_EQ(out, (std::vector<int16_t>{0, 50, 100, 200, 300, 0}));
}

TEST(RateConverter, KeepsExactlyToTheRateOverAnyPiecesAndFillsEveryChannel) {
    RateConverter device(10989, 48000, 2);
    std::vector<int16_t> out;
    const std::vector<int16_t> piece(75, 1000);
    size_t given = 0;
    for (int i = 0; i < 1000; ++i) {
        device.convert(piece.data(), piece.size(), out);
        given += piece.size();
    }
    const size_t frames = out.size() / 2;
    // The division rounds up: 75,000 samples make 327,600.3 frames, so 327,601 are expected.
    // Rounding per piece would add up to a visible error over 1000 pieces.
    EXPECT_EQ(frames, (given * 48000 + 10988) / 10989) << "no frame gained or lost";
    for (size_t i = 0; i < out.size(); i += 2) {
        ASSERT_EQ(out[i], out[i + 1]) << "frame " << i / 2;
    }
    EXPECT_EQ(out.back(), 1000);
}

TEST(RateConverter, ASampleIsOutAsSoonAsItIsIn) {
    RateConverter device(10989, 48000, 1);
    std::vector<int16_t> out;
    const int16_t silence[4] = {};
    device.convert(silence, 4, out);
    // Four samples have given 18 frames; the fifth brings 22. The last of them lies about 0.81 of
    // the way up to 20000, near 16,150.
    const size_t before = out.size();
    const int16_t loud = 20000;
    device.convert(&loud, 1, out);
    ASSERT_GT(out.size(), before);
    EXPECT_GT(out.back(), 10000) << "the rise to the new sample is out with it";
}

TEST(RateConverter, ABentRateMakesMoreOrFewerFramesOfTheSameLine) {
    // One percent below and above 48000.
    for (const uint32_t bent : {47520u, 48480u}) {
        RateConverter device(10989, 48000, 1);
        std::vector<int16_t> out;
        std::vector<int16_t> ramp(10989);
        for (size_t i = 0; i < ramp.size(); ++i) {
            ramp[i] = static_cast<int16_t>(i);
        }
        device.convert(ramp.data(), 5000, out);
        const size_t before = out.size();
        // Changed in mid-stream, so the converter must keep its place between two input samples.
        device.setOutputRate(bent);
        device.convert(ramp.data() + 5000, ramp.size() - 5000, out);
        // About 25,898 frames at the lower rate and 26,422 at the higher.
        const double expected = (ramp.size() - 5000) * static_cast<double>(bent) / 10989;
        EXPECT_NEAR(static_cast<double>(out.size() - before), expected, 2) << bent;
        for (size_t i = 1; i < out.size(); ++i) {
            ASSERT_GE(out[i], out[i - 1]) << "frame " << i << " at " << bent;
            // The input climbs by 1 a sample and each has over four frames, so a larger step would
            // mean a sample was skipped at the change.
            ASSERT_LE(out[i] - out[i - 1], 1) << "frame " << i << " at " << bent;
        }
    }
}

}  // namespace
}  // namespace host
