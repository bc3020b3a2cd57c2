// A script's key due long after the program has begun to wait for it.
#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "machine/machine.h"

namespace host {
namespace {

constexpr uint8_t kSpace = 0x39;

// Waits for the key as the game's key waits do; returns the yields it took.
uint64_t waitForSpaceAt(uint32_t milliseconds, uint32_t microseconds, bool skipIdleWaits = true) {
    HeadlessOptions options;
    options.skipIdleWaits = skipIdleWaits;
    options.script.timedKeys.push_back(
        TimedKey{milliseconds, true, *scriptKeyNamed("Space"), microseconds});
    HeadlessHost host(options);
    powerOn(host, {0, 0, 0, 0});
    machine::beginInputWait("a key");
    uint64_t yields = 0;
    while (machine::inPort(0x60) != kSpace) {
        machine::yield();
        ++yields;
    }
    machine::endInputWait();
    const uint64_t due = (uint64_t{milliseconds} * 1000 + microseconds) * machine::kPitHz / 1000000;
    EXPECT_EQ(machine::now(), due) << "the key comes at its moment";
    // The time of day agrees with the clock, whether the wait ran or jumped.
    EXPECT_NEAR(static_cast<double>(machine::biosTickCount()),
                static_cast<double>(due / 65536 % 0x1800B0), 1.0);
    return yields;
}

TEST(FarOffKey, ComesAtOnceAtItsMoment) {
    EXPECT_LT(waitForSpaceAt(4294967295u, 999), 10u);
}

TEST(FarOffKey, AKeyWithinTheHourIsWaitedForThroughEveryInterrupt) {
    EXPECT_GT(waitForSpaceAt(10 * 60 * 1000, 500), 10000u);
}

TEST(FarOffKey, AReplayInRealTimeWaitsForItInFull) {
    EXPECT_GT(waitForSpaceAt(2 * 3600 * 1000, 0, false), 10000u);
}

}  // namespace
}  // namespace host
