// The queue between the game's thread and the sound device's.
#include "host/realtime/sample_ring.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

TEST(SampleRing, KeepsTheOrderAcrossItsEndAndPutsOnlyWhatFits) {
    SampleRing ring(5);
    const int16_t first[] = {1, 2, 3, 4};
    EXPECT_EQ(ring.put(first, 4), 4u);
    int16_t out[8] = {};
    EXPECT_EQ(ring.take(out, 3), 3u);
    EXPECT_EQ(std::vector<int16_t>(out, out + 3), (std::vector<int16_t>{1, 2, 3}));
    const int16_t second[] = {5, 6, 7, 8, 9};
    // The 4 is still queued, so 5 to 8 fill the ring and the 9 is refused; nothing queued is
    // overwritten to make room.
    EXPECT_EQ(ring.put(second, 5), 4u) << "one is left of five places: four fit";
    // A null source stands for silence, which needs free places just as samples do, so a full ring
    // takes none.
    EXPECT_EQ(ring.put(nullptr, 1), 0u);
    EXPECT_EQ(ring.size(), 5u);
    EXPECT_EQ(ring.take(out, 8), 5u);
    EXPECT_EQ(std::vector<int16_t>(out, out + 5), (std::vector<int16_t>{4, 5, 6, 7, 8}));
    EXPECT_EQ(ring.take(out, 1), 0u);
}

TEST(SampleRing, PutsSilenceAndEmptiesOnPurpose) {
    SampleRing ring(4);
    const int16_t loud[] = {100, 100, 100};
    ring.put(loud, 3);
    int16_t out[4] = {};
    // Leaves one 100 queued, so the three silent samples fill the ring exactly and must come out
    // after it.
    ring.take(out, 2);
    EXPECT_EQ(ring.put(nullptr, 3), 3u);
    EXPECT_EQ(ring.take(out, 4), 4u);
    EXPECT_EQ(std::vector<int16_t>(out, out + 4), (std::vector<int16_t>{100, 0, 0, 0}));
    // Gives clear() two samples to discard; the ring was just drained.
    ring.put(loud, 2);
    ring.clear();
    EXPECT_EQ(ring.size(), 0u);
    EXPECT_EQ(ring.take(out, 4), 0u);
}

}  // namespace
}  // namespace host
