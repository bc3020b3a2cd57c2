#include "host/realtime/real_time_pacer.h"

#include "machine/machine.h"

namespace host {

namespace {

constexpr uint64_t kNsPerSecond = 1'000'000'000;

// Whole seconds and the rest apart, so that days of virtual time still fit.
uint64_t countsToNs(uint64_t counts) {
    return counts / machine::kPitHz * kNsPerSecond +
           counts % machine::kPitHz * kNsPerSecond / machine::kPitHz;
}

}  // namespace

uint64_t RealTimePacer::realTimeOf(uint64_t virtualTime) const {
    if (virtualTime <= baseVirtual_) {
        return baseRealNs_;
    }
    return baseRealNs_ + countsToNs(virtualTime - baseVirtual_);
}

uint64_t RealTimePacer::waitFor(uint64_t deadline, uint64_t nowNs) {
    const uint64_t due = realTimeOf(deadline);
    if (!based_ || nowNs > due + kStallLimitNs) {
        based_ = true;
        baseVirtual_ = deadline;
        baseRealNs_ = nowNs;
        return 0;
    }
    return due > nowNs ? due - nowNs : 0;
}

}  // namespace host
