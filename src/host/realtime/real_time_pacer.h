// Keeps the virtual clock from running ahead of real time. A base pair ties
// one virtual count to one real instant; everything else is exact integer
// arithmetic from there, so the pace never drifts.
#pragma once

#include <cstdint>

namespace host {

class RealTimePacer {
  public:
    // Further behind than this, the clock is moved on rather than raced.
    static constexpr uint64_t kStallLimitNs = 250'000'000;

    // Nanoseconds still to sleep at real time `nowNs` before the virtual time
    // `deadline` is due. On the first call, and when real time is past the
    // deadline by more than the stall limit, the deadline is tied to `nowNs`
    // instead and nothing is to be waited.
    uint64_t waitFor(uint64_t deadline, uint64_t nowNs);

    // The next deadline is tied to the real time it is asked at, as on the
    // first call: for a clock that was stopped on purpose.
    void rebase() { based_ = false; }

    // The real instant, in nanoseconds, at which `virtualTime` is due.
    uint64_t realTimeOf(uint64_t virtualTime) const;

  private:
    bool based_ = false;
    uint64_t baseVirtual_ = 0;
    uint64_t baseRealNs_ = 0;
};

}  // namespace host
