/*
 * Times each frame's work from woke() to caughtUp(), or to the next wakeAt() if that comes first,
 * and keeps the costs in a ring. The working_ flag lets each woke() yield one cost at most.
 */
#include "host/realtime/frame_wake_planner.h"

#include <algorithm>

namespace host {

uint64_t FrameWakePlanner::marginNs() const {
    const uint64_t heaviest = *std::max_element(costs_.begin(), costs_.end());
    return std::max(heaviest + kSlackNs, kLeastMarginNs);
}

void FrameWakePlanner::record(uint64_t costNs) {
    costs_[nextCost_] = costNs;
    nextCost_ = (nextCost_ + 1) % costs_.size();
}

uint64_t FrameWakePlanner::wakeAt(uint64_t nowNs, uint64_t dueNs, uint64_t nextNs) {
    // The last frame never let the machine wait: all of it was its cost.
    if (working_) {
        working_ = false;
        // The clamp gives 0 instead of a huge unsigned cost when the planned wake lies after now.
        record(nowNs - std::min(nowNs, wokeNs_));
    }
    if (nowNs > dueNs + kMissedNs) {
        ++missed_;
        earlyFrames_ = kEarlyFramesAfterMiss;
    }
    if (earlyFrames_ > 0) {
        --earlyFrames_;
        return nowNs;
    }
    const uint64_t refresh = nextNs > dueNs ? nextNs - dueNs : 0;
    const uint64_t margin = marginNs();
    // With a 14 ms refresh and a heaviest cost of 4 ms, the margin is 5 ms and the frame wakes 9
    // ms after its due time.
    if (margin >= refresh || nextNs <= nowNs + margin) {
        return nowNs;
    }
    return std::min(nextNs - margin, nowNs + refresh);
}

void FrameWakePlanner::woke(uint64_t ns) {
    wokeNs_ = ns;
    working_ = true;
}

void FrameWakePlanner::caughtUp(uint64_t nowNs) {
    if (working_) {
        working_ = false;
        record(nowNs - std::min(nowNs, wokeNs_));
    }
}

}  // namespace host
