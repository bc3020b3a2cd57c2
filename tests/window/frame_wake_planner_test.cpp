// When a presented frame goes on, planned from the costs of the frames
// before it. Times in nanoseconds; a refresh of 14 ms.
#include "host/realtime/frame_wake_planner.h"

#include <gtest/gtest.h>

namespace host {
namespace {

constexpr uint64_t kMs = 1'000'000;
constexpr uint64_t kRefresh = 14 * kMs;

// One frame at retrace `n`: presented on time, its work costing `cost`.
// Answers how long before the next retrace it went on.
uint64_t playFrame(FrameWakePlanner& planner, uint64_t n, uint64_t cost) {
    const uint64_t due = 1000 * kMs + n * kRefresh;
    const uint64_t wake = planner.wakeAt(due, due, due + kRefresh);
    planner.woke(wake);
    planner.caughtUp(wake + cost);
    return due + kRefresh - wake;
}

TEST(FrameWakePlanner, GoesOnBeforeTheNextRetraceByTheHeaviestRecentCostAndSlack) {
    FrameWakePlanner planner;
    EXPECT_EQ(playFrame(planner, 0, kMs / 2), FrameWakePlanner::kLeastMarginNs)
        << "light frames go on the least margin before";
    EXPECT_EQ(playFrame(planner, 1, 3 * kMs), FrameWakePlanner::kLeastMarginNs);
    EXPECT_EQ(playFrame(planner, 2, kMs / 2), 3 * kMs + FrameWakePlanner::kSlackNs)
        << "room for the heaviest";
    for (uint64_t n = 3; n < 2 + FrameWakePlanner::kRecentFrames; ++n) {
        EXPECT_EQ(playFrame(planner, n, kMs / 2), 4 * kMs) << "frame " << n;
    }
    EXPECT_EQ(playFrame(planner, 100, kMs / 2), FrameWakePlanner::kLeastMarginNs)
        << "the heavy frame is no longer recent";
    EXPECT_EQ(planner.missedFrames(), 0u);
}

TEST(FrameWakePlanner, AFrameThatNeverLetTheMachineWaitCountsWhole) {
    FrameWakePlanner planner;
    const uint64_t due = 1000 * kMs;
    const uint64_t wake = planner.wakeAt(due, due, due + kRefresh);
    planner.woke(wake);
    // Presented on time all the same, 5 ms after it went on, never waiting.
    const uint64_t next = planner.wakeAt(wake + 5 * kMs, wake + 5 * kMs, wake + 5 * kMs + kRefresh);
    EXPECT_EQ(planner.marginNs(), 5 * kMs + FrameWakePlanner::kSlackNs);
    EXPECT_EQ(next, wake + 5 * kMs + kRefresh - planner.marginNs());
}

TEST(FrameWakePlanner, AMissedRetraceFallsBackToGoingOnAtOnceForAWhile) {
    FrameWakePlanner planner;
    playFrame(planner, 0, kMs / 2);
    const uint64_t due = 2000 * kMs;
    const uint64_t late = due + FrameWakePlanner::kMissedNs + 1;
    EXPECT_EQ(planner.wakeAt(late, due, due + kRefresh), late);
    EXPECT_EQ(planner.missedFrames(), 1u);
    for (int i = 1; i < FrameWakePlanner::kEarlyFramesAfterMiss; ++i) {
        EXPECT_EQ(planner.wakeAt(due, due, due + kRefresh), due) << "early frame " << i;
    }
    EXPECT_EQ(planner.wakeAt(due, due, due + kRefresh), due + kRefresh - planner.marginNs());
    EXPECT_GT(planner.wakeAt(due + FrameWakePlanner::kMissedNs, due, due + kRefresh),
              due + FrameWakePlanner::kMissedNs)
        << "just within the allowance is no miss";
    EXPECT_EQ(planner.missedFrames(), 1u);
}

TEST(FrameWakePlanner, NoMarginLeftOrNoNextRetraceMeansGoingOnAtOnce) {
    struct Case {
        uint64_t now, due, next;
    };
    const Case cases[] = {
        {1000 * kMs, 1000 * kMs, 1000 * kMs + kMs},  // a refresh shorter than the margin
        {1000 * kMs, 1000 * kMs, 1000 * kMs},        // no refresh at all
        {1002 * kMs, 1000 * kMs, 1003 * kMs},        // the next retrace nearer than the margin
    };
    for (const Case& c : cases) {
        FrameWakePlanner planner;
        EXPECT_EQ(planner.wakeAt(c.now, c.due, c.next), c.now) << c.due << " " << c.next;
    }
}

}  // namespace
}  // namespace host
