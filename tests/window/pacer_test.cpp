#include <gtest/gtest.h>

#include "host/realtime/real_time_pacer.h"
#include "machine/machine.h"

namespace host {
namespace {

constexpr uint64_t kSecondNs = 1'000'000'000;
constexpr uint64_t kMsNs = 1'000'000;

// Started with its first deadline due at real time 5 s.
struct PacerTest : ::testing::Test {
    void SetUp() override { ASSERT_EQ(pacer.waitFor(kBase, kStart), 0u); }

    static constexpr uint64_t kBase = 1000;
    static constexpr uint64_t kStart = 5 * kSecondNs;
    RealTimePacer pacer;
};

TEST_F(PacerTest, WaitsUntilTheDeadlineIsDueInRealTime) {
    EXPECT_EQ(pacer.waitFor(kBase + machine::kPitHz, kStart), kSecondNs);
    EXPECT_EQ(pacer.waitFor(kBase + machine::kPitHz, kStart + 400 * kMsNs), 600 * kMsNs);
    EXPECT_EQ(pacer.waitFor(kBase + machine::kPitHz, kStart + kSecondNs), 0u);
    // One count is 838.09 ns; the rest of a second is rounded down.
    EXPECT_EQ(pacer.realTimeOf(kBase + 3 * machine::kPitHz + 1), kStart + 3 * kSecondNs + 838);
}

TEST_F(PacerTest, ExactOverLongRunsWithoutDrift) {
    // A week of timer interrupts: the product with 10^9 no longer fits 64 bits.
    const uint64_t ticks = 7ull * 24 * 3600 * machine::kPitHz / 65536;
    const uint64_t counts = ticks * 65536;
    const unsigned __int128 exactNs =
        static_cast<unsigned __int128>(counts) * kSecondNs / machine::kPitHz;
    EXPECT_EQ(pacer.realTimeOf(kBase + counts), kStart + static_cast<uint64_t>(exactNs));
}

TEST_F(PacerTest, ABriefLagIsCaughtUpOnTheSameBase) {
    const uint64_t tick = 65536;
    const uint64_t due = pacer.realTimeOf(kBase + tick);
    EXPECT_EQ(pacer.waitFor(kBase + tick, due + RealTimePacer::kStallLimitNs), 0u);
    // The next deadline keeps its place in real time: no wait, no rebase.
    EXPECT_EQ(pacer.realTimeOf(kBase + 2 * tick), kStart + 2 * tick * kSecondNs / machine::kPitHz);
}

TEST_F(PacerTest, AStallRebasesInsteadOfRacing) {
    const uint64_t deadline = kBase + machine::kPitHz / 10;
    const uint64_t stalledAt = pacer.realTimeOf(deadline) + RealTimePacer::kStallLimitNs + 1;
    EXPECT_EQ(pacer.waitFor(deadline, stalledAt), 0u);
    EXPECT_EQ(pacer.realTimeOf(deadline), stalledAt);
    // From here the pace is real time again, measured from the stall.
    EXPECT_EQ(pacer.waitFor(deadline + machine::kPitHz, stalledAt), kSecondNs);
}

TEST(RealTimePacer, FirstDeadlineIsDueAtOnce) {
    RealTimePacer pacer;
    EXPECT_EQ(pacer.waitFor(123456789, 42), 0u);
    EXPECT_EQ(pacer.waitFor(123456789 + machine::kPitHz / 2, 42), kSecondNs / 2);
}

}  // namespace
}  // namespace host
