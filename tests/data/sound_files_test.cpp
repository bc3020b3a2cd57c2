// The generated sound files as the sound kit reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "data_files.h"

namespace datatest {
namespace {

uint16_t word(const std::vector<uint8_t>& file, size_t offset) {
    return static_cast<uint16_t>(file[offset] | (file[offset + 1] << 8));
}

int sample(const std::vector<uint8_t>& file, size_t index) {
    return static_cast<int8_t>(file[48 + index]);
}

TEST(SoundFiles, PassTheHeaderCheckAndDescribeTheirSamples) {
    for (const std::string& name : soundNames()) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> file = readBytes(dataPath(name));
        ASSERT_GE(file.size(), 48u);
        EXPECT_LT(file.size(), 65536u);
        EXPECT_EQ(file[0], 0x44);
        EXPECT_EQ(file[7], 0x57);
        EXPECT_EQ(file[12], 0x44);
        EXPECT_EQ(file[24], 1);
        EXPECT_EQ(file[25], 0);
        EXPECT_EQ(word(file, 32), 10989);
        EXPECT_EQ(word(file, 46), 48);
        const size_t length = word(file, 38);
        ASSERT_EQ(48 + length, file.size());
        EXPECT_GT(length, 1000u);  // something to hear
        int peak = 0;
        for (size_t i = 0; i < length; ++i) {
            peak = std::max(peak, std::abs(sample(file, i)));
        }
        EXPECT_EQ(word(file, 36), peak);
        EXPECT_GT(peak, 64);
        // The bytes the kit does not read are left zero.
        for (size_t offset = 0; offset < 48; ++offset) {
            if (offset != 0 && offset != 7 && offset != 12 && offset != 24 && offset != 32 &&
                offset != 33 && offset != 36 && offset != 37 && offset != 38 && offset != 39 &&
                offset != 46 && offset != 47) {
                EXPECT_EQ(file[offset], 0) << "offset " << offset;
            }
        }
    }
}

TEST(SoundFiles, EngineLoopsStartAndEndAtSilence) {
    // The round loops restart these as soon as they end: a jump at the seam
    // would click every second.
    for (const std::string name : {"heli.dwd", "heli2.dwd", "pln.dwd", "plne.dwd"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> file = readBytes(dataPath(name));
        const size_t length = word(file, 38);
        ASSERT_GT(length, 2u);
        EXPECT_LE(std::abs(sample(file, 0)), 3);
        EXPECT_LE(std::abs(sample(file, length - 1)), 3);
        EXPECT_LE(std::abs(sample(file, length - 1) - sample(file, 0)), 4);
    }
}

}  // namespace
}  // namespace datatest
