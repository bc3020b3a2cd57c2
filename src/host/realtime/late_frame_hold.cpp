#include "host/realtime/late_frame_hold.h"

#include "machine/machine.h"

namespace host {

void LateFrameHold::hold(const RealTimePacer& pacer, const std::function<bool()>& takeKeys,
                         bool handOver) {
    machine::showScreenNow();
    const uint64_t now = clock_.nowNs();
    const uint64_t wake = planner_.wakeAt(now, pacer.realTimeOf(machine::now()),
                                          pacer.realTimeOf(machine::nextRetraceStart()));
    if (wake > now) {
        clock_.sleepNs(wake - now);
    }
    planner_.woke(clock_.nowNs());
    if (takeKeys() && handOver) {
        machine::deliverDueScanCodes();
    }
}

}  // namespace host
