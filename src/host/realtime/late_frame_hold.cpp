/*
 * Holds a presented frame until shortly before the next one is due. The order in hold matters: the
 * picture goes out first, then comes the sleep, then the keys, so that those pressed during the
 * sleep are still taken.
 */
#include "host/realtime/late_frame_hold.h"

#include <algorithm>
#include <cstdio>

#include "machine/machine.h"

namespace host {

void LateFrameHold::hold(const RealTimePacer& pacer, const std::function<bool()>& takeKeys,
                         bool handOver) {
    ++held_;
    machine::showScreenNow();
    const uint64_t now = clock_.nowNs();
    const uint64_t wake = planner_.wakeAt(now, pacer.realTimeOf(machine::now()),
                                          pacer.realTimeOf(machine::nextRetraceStart()));
    // A sleep that ends late is part of the frame's cost.
    if (wake > now) {
        clock_.sleepNs(wake - now);
    }
    // Told the planned instant, not the one reached: waking at 6 ms for a wake at 5 ms leaves 1 ms
    // to count against the frame.
    planner_.woke(std::max(wake, now));
    // Called before handOver is looked at, so events are taken in either way.
    if (takeKeys() && handOver) {
        machine::deliverDueScanCodes();
    }
}

std::string LateFrameHold::report() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "%u frames played, %u of them past their retrace; they go on %.1f ms "
                  "before the next retrace",
                  held_, planner_.missedFrames(), static_cast<double>(planner_.marginNs()) / 1e6);
    return line;
}

}  // namespace host
