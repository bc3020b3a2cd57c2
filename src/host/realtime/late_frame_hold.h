// What a real-time host does after a played frame's present: show it at
// once, hold the game until the planner says go on, take in the keys that
// came meanwhile and hand them over before the next frame reads its keys.
// The machine's clock stands still meanwhile, so virtual time falls up to a
// refresh behind real time, and nothing in the game's run changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/realtime/frame_wake_planner.h"
#include "host/realtime/real_time_pacer.h"

namespace host {

class LateFrameHold {
  public:
    struct Clock {
        std::function<uint64_t()> nowNs;
        std::function<void(uint64_t)> sleepNs;
    };
    explicit LateFrameHold(Clock clock) : clock_(std::move(clock)) {}

    // `takeKeys` queues what came in and says whether it queued key bytes;
    // `handOver` false leaves them to the next yield (a replay, whose keys
    // are the script's).
    void hold(const RealTimePacer& pacer, const std::function<bool()>& takeKeys, bool handOver);
    // The machine waits for real time again: the frame's work is done.
    void waiting() { planner_.caughtUp(clock_.nowNs()); }

    // One line: the frames held, those that missed their retrace, the margin.
    std::string report() const;

  private:
    Clock clock_;
    FrameWakePlanner planner_;
    uint32_t held_ = 0;
};

}  // namespace host
