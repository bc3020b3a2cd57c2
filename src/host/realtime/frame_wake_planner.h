// When a played frame, just presented, is to go on. The frame reads its keys
// right after the present, so the later it goes on before the next retrace,
// the fresher its keys and the sooner a press is seen. It goes on as late as
// the recent frames say is safe: the next retrace less the heaviest of their
// costs and some slack. A frame that misses its retrace all the same falls
// back to going on at once, as right after the present, for a while.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace host {

class FrameWakePlanner {
  public:
    // For a sleep that ends late and for a frame a little heavier than any seen.
    static constexpr uint64_t kSlackNs = 1'000'000;
    static constexpr uint64_t kLeastMarginNs = 1'500'000;
    // A present this far past its retrace missed it.
    static constexpr uint64_t kMissedNs = 2'000'000;
    static constexpr int kEarlyFramesAfterMiss = 8;
    static constexpr size_t kRecentFrames = 64;

    // A frame presented at real time `nowNs`, for the retrace due at
    // `dueNs`, the next one due at `nextNs`: the real time to go on at (at
    // most `nowNs` to go on at once).
    uint64_t wakeAt(uint64_t nowNs, uint64_t dueNs, uint64_t nextNs);
    // The frame was to go on at `ns`.
    void woke(uint64_t ns);
    // The frame's work is done and the machine waits for real time again.
    void caughtUp(uint64_t nowNs);

    // How long before the next retrace a frame goes on.
    uint64_t marginNs() const;
    uint32_t missedFrames() const { return missed_; }

  private:
    void record(uint64_t costNs);

    std::array<uint64_t, kRecentFrames> costs_{};
    size_t nextCost_ = 0;
    uint64_t wokeNs_ = 0;
    bool working_ = false;
    int earlyFrames_ = 0;
    uint32_t missed_ = 0;
};

}  // namespace host
