// The interval timer, the BIOS tick it drives and the vector table.
#include "support/fresh_machine.h"

namespace {

int userTicks = 0;
// Sends no end of interrupt: vector 0x1C is called from within the BIOS timer handler, which does
// that itself.
void countUserTick() {
    ++userTicks;
}

class Timer : public FreshMachine {
  protected:
    void SetUp() override {
        FreshMachine::SetUp();
        userTicks = 0;
        machine::writeVector(0x1C, countUserTick);
    }
};

TEST_F(Timer, BiosTickEvery65536CountsRaisesUserTick) {
    const uint32_t ticksAtStart = machine::biosTickCount();
    yieldUntil([] { return machine::now() >= 65536u * 10u; });
    EXPECT_EQ(machine::biosTickCount() - ticksAtStart, 10u);
    EXPECT_EQ(userTicks, 10);
}

TEST_F(Timer, DivisorWritesSetTheRate) {
    struct Case {
        uint8_t low, high;
        uint64_t period;
    };
    for (const Case c :
         {Case{0x00, 0x20, 8192}, Case{0x00, 0x00, 65536}, Case{0x34, 0x12, 0x1234}}) {
        // Powering on again discards the previous divisor and the vector, so the counter and the
        // handler are set afresh for each case.
        powerOn();
        userTicks = 0;
        machine::writeVector(0x1C, countUserTick);
        machine::outPort(0x43, 0x36);
        // The low byte goes first: 0x00 then 0x20 gives 0x2000, or 8192. A divisor of 0 counts as
        // 65536.
        machine::outPort(0x40, c.low);
        machine::outPort(0x40, c.high);
        const uint64_t from = machine::now();
        // Counts from the moment the divisor is complete, so eight periods hold exactly eight
        // ticks, for example 8 x 8192 = 65536 counts.
        yieldUntil([&] { return machine::now() >= from + c.period * 8; });
        EXPECT_EQ(userTicks, 8) << "period " << c.period;
    }
}

TEST_F(Timer, StartTimeSetsTheBiosCount) {
    powerOn();
    // Noon is 43,200 s; the count runs at 1,193,182 / 65,536 per second.
    EXPECT_EQ(machine::biosTickCount(), 43200ull * 1193182ull / 65536ull);
}

class Midnight : public FreshMachine {
  protected:
    // Starts a tenth of a second before midnight, which is less than two BIOS ticks.
    Midnight() : FreshMachine({23, 59, 59, 90}) {}
};

TEST_F(Midnight, BiosCountRestartsAndTimeOfDayWraps) {
    // Near midnight the count is above 1.5 million, so a value below 100 can only follow a
    // restart.
    yieldUntil([] { return machine::biosTickCount() < 100; });
    EXPECT_LT(machine::now(), machine::kPitHz / 5) << "restarts at midnight";
    yieldUntil([] { return machine::now() >= machine::kPitHz / 5; });
    // A fifth of a second after the start, midnight is a tenth of a second past. At about 18.2
    // ticks per second the count is then at most about 2.
    EXPECT_LT(machine::biosTickCount(), 5u);
    const machine::TimeOfDay t = machine::dosGetTime();
    EXPECT_EQ(t.hours, 0);
    EXPECT_EQ(t.minutes, 0);
}

TEST_F(Timer, TimeOfDayFollowsTheClock) {
    yieldUntil([] { return machine::now() >= machine::kPitHz * 3 / 2; });
    const machine::TimeOfDay t = machine::dosGetTime();
    EXPECT_EQ(t.hours, 12);
    EXPECT_EQ(t.seconds, 1);
    // One and a half seconds after noon is 12:00:01.50. The upper bound leaves room because a
    // yield can carry the clock slightly past the target.
    EXPECT_GE(t.hundredths, 50);
    EXPECT_LE(t.hundredths, 52);
}

TEST_F(Timer, VectorsSetThroughDosAreThoseInTheTable) {
    const machine::Isr bios = machine::dosGetVector(0x08);
    ASSERT_NE(bios, nullptr);
    EXPECT_EQ(machine::readVector(0x08), bios);
    machine::dosSetVector(0x60, countUserTick);
    EXPECT_EQ(machine::readVector(0x60), countUserTick);
    machine::raiseInterrupt(0x60);
    EXPECT_EQ(userTicks, 1);
}

// A handler that never sends end-of-interrupt blocks every later timer
// interrupt, as on the real controller.
int timerInterrupts = 0;
void forgetfulTimer() {
    ++timerInterrupts;
}

TEST_F(Timer, MissingEndOfInterruptHoldsTheTimer) {
    timerInterrupts = 0;
    machine::writeVector(0x08, forgetfulTimer);
    yieldUntil([] { return machine::now() >= 65536u * 5u; });
    EXPECT_EQ(timerInterrupts, 1);
    machine::outPort(0x20, 0x20);
    machine::yield();
    // Several periods went by, yet only one interrupt follows: the controller remembers that a
    // request is pending, not how many there were.
    EXPECT_EQ(timerInterrupts, 2);
}

TEST_F(Timer, NoInterruptWhileDisabled) {
    machine::disableInterrupts();
    yieldUntil([] { return machine::now() >= 65536u * 3u; });
    EXPECT_EQ(userTicks, 0);
    machine::enableInterrupts();
    machine::yield();
    // Three ticks fell due while interrupts were off, and they too are delivered as a single one.
    EXPECT_EQ(userTicks, 1);
}

}  // namespace
