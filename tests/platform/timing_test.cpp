// The tick counter, the timer acceleration, the frame gate and the waits.
#include "platform/timing.h"

#include "state/game_state.h"
#include "support/fresh_machine.h"

namespace {

using state::game;

class Timing : public FreshMachine {
  protected:
    // The start time passes through to the machine, so that derived fixtures can begin just before
    // a second or a day ends.
    explicit Timing(machine::TimeOfDay start = {12, 0, 0, 0}) : FreshMachine(start) {}
    void SetUp() override {
        FreshMachine::SetUp();
        state::resetGameState();
        platform::resetTiming();
        platform::installTickHandler();
    }
    // Runs the machine for at least `counts` timer counts. It can overshoot a little, since the
    // clock is looked at only between yields. At the normal rate 65536 counts are one system tick.
    void runFor(uint64_t counts) {
        const uint64_t until = machine::now() + counts;
        yieldUntil([until] { return machine::now() >= until; });
    }
};

TEST_F(Timing, AcceleratedTickCountsEightTimesWhileTheClockKeepsPace) {
    const uint32_t bios = machine::biosTickCount();
    platform::setTimerRate(8);
    // The time of 100 system ticks: at rate 8 the game counts 100 * 8 = 800, while the system
    // clock must still advance by 100.
    runFor(65536ull * 100);
    EXPECT_EQ(game.tickCount, 800u);
    EXPECT_EQ(machine::biosTickCount() - bios, 100u);
    platform::setTimerRate(0);
    const uint32_t ticks = game.tickCount;
    runFor(65536ull * 10);
    EXPECT_EQ(game.tickCount - ticks, 10u);
    // Measured from the start of the test, so the 100 ticks of the fast part and the 10 of the
    // normal part add up.
    EXPECT_EQ(machine::biosTickCount() - bios, 110u);
}

TEST_F(Timing, SecondAccelerationIsIgnored) {
    platform::setTimerRate(8);
    const machine::Isr accelerated = machine::readVector(0x08);
    const machine::Isr chained = machine::readVector(0x60);
    // Vector 0x60 holds the system handler while the timer is fast. Saving vector 0x08 a second
    // time would put the accelerated handler there, and the way back to the system's would be
    // gone.
    platform::setTimerRate(4);
    platform::setTimerRate(8);
    EXPECT_EQ(machine::readVector(0x08), accelerated);
    EXPECT_EQ(machine::readVector(0x60), chained) << "the system handler is not lost";
    runFor(65536);
    EXPECT_EQ(game.tickCount, 8u) << "still eight times, not four";
}

TEST_F(Timing, NormalRateRestoresBothVectors) {
    const machine::Isr system = machine::readVector(0x08);
    // A known value in the spare vector shows that it is put back too, and that a call at the
    // normal rate leaves it alone.
    machine::writeVector(0x60, nullptr);
    platform::setTimerRate(0);  // already normal: nothing changes
    EXPECT_EQ(machine::readVector(0x08), system);
    platform::setTimerRate(8);
    EXPECT_EQ(machine::readVector(0x60), system);
    platform::setTimerRate(0);
    EXPECT_EQ(machine::readVector(0x08), system);
    EXPECT_EQ(machine::readVector(0x60), nullptr);
}

TEST_F(Timing, FrameGateFirstPassAndEveryPassAfter) {
    game.tickCount = 0;
    EXPECT_FALSE(platform::frameGate()) << "no tick counted yet";
    game.tickCount = 1234;
    EXPECT_TRUE(platform::frameGate());
    EXPECT_EQ(platform::ticksElapsed, 1234u);
    // No tick was counted since the pass before, so the plain difference of the counts would be 0;
    // the gate reports 1 instead.
    EXPECT_TRUE(platform::frameGate());
    EXPECT_EQ(platform::ticksElapsed, 1u) << "never 0";
    platform::lastTick = 5;
    game.tickCount = 0xFFFFFFFFu;
    EXPECT_FALSE(platform::frameGate()) << "the sum wraps to 0";
}

// sleepSeconds(1) started at a given hundredth of a second: it ends at the
// same hundredth of the next second, but at hundredths 90 at the latest.
struct SleepCase {
    uint8_t startHundredths;
    int endHundredths;
    // Real length of the sleep: from hundredth 95 to hundredth 90 of the next second is 0.95 s,
    // not a whole one.
    double seconds;
};

class SleepSeconds : public Timing, public ::testing::WithParamInterface<SleepCase> {
  protected:
    // The parameter is needed here already, because the base takes the start time at construction,
    // before SetUp runs.
    SleepSeconds() : Timing({12, 0, 0, GetParam().startHundredths}) {}
};

TEST_P(SleepSeconds, EndsAtTheSameHundredthOfTheNextSecondButNinetyAtMost) {
    platform::sleepSeconds(1);
    const machine::TimeOfDay t = machine::dosGetTime();
    // The clock is read at interrupts and retraces, 14 ms apart at most.
    EXPECT_EQ(t.seconds, 1);
    EXPECT_GE(t.hundredths, GetParam().endHundredths);
    EXPECT_LE(t.hundredths, GetParam().endHundredths + 1);
    // Reads the clock itself and not a difference, so it relies on the sleep being the first thing
    // that lets the machine run.
    EXPECT_NEAR(static_cast<double>(machine::now()) / machine::kPitHz, GetParam().seconds, 0.015);
}

INSTANTIATE_TEST_SUITE_P(WithinTheSecond, SleepSeconds,
                         ::testing::Values(SleepCase{40, 40, 1.0}, SleepCase{90, 90, 1.0},
                                           SleepCase{95, 90, 0.95}),
                         [](const ::testing::TestParamInfo<SleepCase>& info) {
                             return "From" + std::to_string(info.param.startHundredths);
                         });

class NearMidnight : public Timing {
  protected:
    // 200 ms before midnight, when the system tick count starts again from 0.
    NearMidnight() : Timing({23, 59, 59, 80}) {}
};

TEST_F(NearMidnight, WaitBiosTicksEndsWhenTheCountRestarts) {
    // Three ticks of 55 ms would end after midnight anyway; 30 show the wrap
    // ending the wait early.
    platform::waitBiosTicks(30);
    // Thirty ticks would take about 1.65 s. Ending within half a second, with the count barely
    // restarted, shows that the wrap ended the wait.
    EXPECT_LT(machine::biosTickCount(), 2u);
    EXPECT_LT(machine::now(), machine::kPitHz / 2);
}

TEST_F(Timing, WaitBiosTicksCountsSystemTicksEvenWhenAccelerated) {
    platform::setTimerRate(8);
    const uint32_t from = machine::biosTickCount();
    platform::waitBiosTicks(6);
    EXPECT_EQ(machine::biosTickCount() - from, 6u);
    // Six system ticks are 6 * 8 = 48 fast ones; the bound allows for one fewer.
    EXPECT_GE(game.tickCount, 47u);
}

}  // namespace
