// Keyboard controller, retrace and DAC.
#include <vector>

#include "machine/host_relay.h"
#include "support/fresh_machine.h"

namespace {

// Kept at namespace scope because an interrupt vector takes a plain function, which cannot carry
// state of its own. SetUp empties it before each test.
std::vector<uint8_t> received;
// Reading port 0x60 fetches the byte. Writing 0x20 to port 0x20 signals end of interrupt; without
// it the controller would hold back the key bytes that follow.
void recordKeyboardByte() {
    received.push_back(machine::inPort(0x60));
    machine::outPort(0x20, 0x20);
}

class Devices : public FreshMachine {
  protected:
    void SetUp() override {
        FreshMachine::SetUp();
        received.clear();
        machine::writeVector(0x09, recordKeyboardByte);
    }
};

TEST_F(Devices, KeyBytesRaiseInterrupt9InOrderOnePerYield) {
    for (uint8_t byte : {0xE0, 0x4B, 0xE0, 0xCB}) {
        machine::queueScanCode(byte, machine::now());
    }
    // Due 1000 counts later than the other four, so it must not arrive with them.
    machine::queueScanCode(0x39, machine::now() + 1000);
    machine::yield();
    EXPECT_EQ(received, (std::vector<uint8_t>{0xE0}));
    for (int i = 0; i < 3; ++i) {
        machine::yield();
    }
    EXPECT_EQ(received, (std::vector<uint8_t>{0xE0, 0x4B, 0xE0, 0xCB}));
    EXPECT_LT(machine::now(), 1000u) << "bytes due now are delivered without waiting";
    yieldUntil([] { return received.size() == 5; });
    EXPECT_EQ(received.back(), 0x39);
    EXPECT_GE(machine::now(), 1000u);
}

// Busy work keeps the PC interrupting: the timer ticks and every key byte
// due meanwhile arrives, and the clock stops where the work ends.
TEST_F(Devices, SpentTimeRunsTheInterruptsDueInItAndEndsOnTime) {
    const uint32_t ticks = machine::biosTickCount();
    machine::queueScanCode(0x15, 1000);
    machine::queueScanCode(0x95, 200000);
    machine::queueScanCode(0x39, 700000);  // after the work
    // The span is 327,697 counts. It holds five ticks at multiples of 65536 and the bytes due at
    // 1000 and 200000, but not the one at 700000. The extra 17 shows that the clock stops at the
    // end of the work and not at the last tick.
    machine::spendTime(65536 * 5 + 17);
    EXPECT_EQ(machine::now(), 65536u * 5 + 17);
    EXPECT_EQ(machine::biosTickCount() - ticks, 5u);
    EXPECT_EQ(received, (std::vector<uint8_t>{0x15, 0x95}));
}

TEST_F(Devices, RetraceComesAt70HzAndLastsTwoLines) {
    std::vector<uint64_t> starts;
    bool wasInRetrace = false;
    // 71 starts enclose 70 whole periods. Only a change from outside to inside counts as a start,
    // because several yields can fall within one retrace.
    while (starts.size() < 71) {
        machine::yield();
        const bool inRetrace = machine::inPort(0x3DA) & 0x08;
        if (inRetrace && !wasInRetrace) {
            starts.push_back(machine::now());
        }
        wasInRetrace = inRetrace;
    }
    // 70 periods of 800 x 449 dots at 25.175 MHz, in timer counts.
    const uint64_t seventy = starts[70] - starts[0];
    // One period is about 17,024.47 counts. Both ends are rounded down to whole counts, so their
    // difference can miss the exact value by less than one.
    EXPECT_NEAR(static_cast<double>(seventy), 70.0 * 359200 / 25175000 * 1193182, 1.0);
    // No drift: the n-th retrace is at n * period exactly, rounded down.
    EXPECT_EQ(starts[70], 71ull * 2142954872ull / 125875ull);
}

// The frame copied in as a retrace begins, as the game's present does, is
// the one the host is shown, and only once the retrace is over.
TEST_F(Devices, FrameCopiedAtRetraceStartIsShownWhenItEnds) {
    struct Shown {
        uint8_t firstPixel;
        uint64_t at;
    };
    class ShowWatch : public machine::HostRelay {
      public:
        using HostRelay::HostRelay;
        bool showsFrames() const override { return true; }
        void showFrame(const uint8_t* pixels, const uint8_t* dac) override {
            // The time is noted before the frame is passed on, so it is the moment at which the
            // machine made the call.
            shown.push_back({pixels[0], machine::now()});
            HostRelay::showFrame(pixels, dac);
        }
        std::vector<Shown> shown;
    };
    ShowWatch watch(host());
    machine::powerOn(watch, start_);
    machine::biosSetVideoMode(19);
    auto inRetrace = [] { return (machine::inPort(0x3DA) & 0x08) != 0; };
    // Waiting first for the picture and then for the retrace catches a retrace at its start.
    // Waiting only for the retrace could return in the middle of one.
    yieldUntil([&] { return !inRetrace(); });
    yieldUntil(inRetrace);
    const uint64_t retraceStart = machine::now();
    // Written after the retrace has begun. The host can see this 7 only if the frame is taken at
    // the end of the retrace.
    machine::videoSegment()[0] = 7;
    yieldUntil([&] { return !inRetrace(); });
    ASSERT_FALSE(watch.shown.empty());
    EXPECT_EQ(watch.shown.back().firstPixel, 7);
    EXPECT_GT(watch.shown.back().at, retraceStart);
    EXPECT_EQ(watch.shown.back().at, machine::now()) << "shown as the retrace ends";
}

// A host that takes a key in while it waits (a window reading its events as
// a sleep ends) has it delivered at once, before what the wait was for.
TEST_F(Devices, KeyQueuedDuringTheWaitComesBeforeWhatIsDueAtItsEnd) {
    class KeyWhileWaiting : public machine::HostRelay {
      public:
        using HostRelay::HostRelay;
        // Queues the key with the current time and then passes the deadline on. The flag limits
        // this to the first wait, so exactly one byte is expected.
        void waitUntil(uint64_t deadline) override {
            if (!pressed) {
                pressed = true;
                machine::queueScanCode(0x39, machine::now());
            }
            HostRelay::waitUntil(deadline);
        }
        bool pressed = false;
    };
    KeyWhileWaiting host(this->host());
    machine::powerOn(host, start_);
    // SetUp wrote this vector before the machine was powered on again with the new host, so it is
    // written once more.
    machine::writeVector(0x09, recordKeyboardByte);
    const uint32_t ticks = machine::biosTickCount();
    yieldUntil([] { return !received.empty(); });
    EXPECT_EQ(received, std::vector<uint8_t>{0x39});
    EXPECT_EQ(machine::biosTickCount(), ticks) << "the key came before the first tick";
    // The clock has not moved: the key was delivered before time advanced to the deadline.
    EXPECT_EQ(machine::now(), 0u);
}

TEST_F(Devices, DacReadsBackWhatWasWrittenInSixBits) {
    machine::outPort(0x3C8, 200);
    // Port 0x3C8 selects the entry to write and 0x3C7 the one to read. Each entry takes three
    // values and the index then moves on, so six values fill entries 200 and 201. Only the low six
    // bits are kept: 69 becomes 5 and 255 becomes 63.
    for (uint8_t v : {1, 62, 63, 64 + 5, 255, 0}) {
        machine::outPort(0x3C9, v);
    }
    machine::outPort(0x3C7, 200);
    std::vector<uint8_t> back;
    for (int i = 0; i < 6; ++i) {
        back.push_back(machine::inPort(0x3C9));
    }
    EXPECT_EQ(back, (std::vector<uint8_t>{1, 62, 63, 5, 63, 0}));
    EXPECT_EQ(machine::dacTable()[201 * 3 + 1], 63);
}

TEST_F(Devices, ModeSetClearsVideoMemory) {
    machine::biosSetVideoMode(19);
    // The last byte of the segment lies beyond the 64,000 bytes that mode 19 displays, so the
    // check covers the part that is never on screen.
    machine::videoSegment()[65535] = 7;
    machine::biosSetVideoMode(19);
    EXPECT_EQ(machine::videoSegment()[65535], 0);
    EXPECT_EQ(machine::videoMode(), 19);
}

TEST_F(Devices, FarMemoryLimitFailsAllocations) {
    const size_t before = machine::farMemoryInUse();
    // The limit is set relative to what is already in use, which leaves room for exactly 100
    // bytes. After that even one byte is refused.
    machine::setFarMemoryLimit(before + 100);
    void* fits = machine::farAlloc(100);
    EXPECT_NE(fits, nullptr);
    EXPECT_EQ(machine::farBlockSize(fits), 100u);
    EXPECT_EQ(machine::farAlloc(1), nullptr);
    machine::farFree(fits);
    EXPECT_EQ(machine::farMemoryInUse(), before);
    machine::setFarMemoryLimit(size_t{16} << 20);
}

TEST_F(Devices, EndRequestEndsTheRunAtTheNextYield) {
    // The request only records the status and returns. The run ends when yield throws RunEnded
    // with that same status.
    machine::requestEnd(130);
    EXPECT_EQ(machine::requestedEnd(), 130);
    try {
        machine::yield();
        FAIL() << "yield returned";
    } catch (const machine::RunEnded& ended) {
        EXPECT_EQ(ended.status, 130);
    }
}

}  // namespace

namespace {

class HeldBack : public Devices {};

// A byte the controller cannot deliver yet must not stop the clock.
TEST_F(HeldBack, TimeGoesOnWhileAKeyByteWaits) {
    struct Case {
        const char* why;
        void (*holdBack)();
        void (*release)();
    };
    // Bit 1 of the mask at port 0x21 holds back the keyboard alone, while the second case holds
    // back every maskable interrupt.
    const Case cases[] = {
        {"masked", [] { machine::outPort(0x21, 0x02); }, [] { machine::outPort(0x21, 0x00); }},
        {"interrupts off", machine::disableInterrupts, machine::enableInterrupts},
    };
    for (const Case& c : cases) {
        // Each case needs a clock at 0 and an empty list, because the limit of 70000 is absolute.
        SetUp();
        c.holdBack();
        machine::queueScanCode(0x39, machine::now());
        // 70000 lies just past the first timer tick at 65536. The cap of 100 yields turns a
        // stopped clock into a failure instead of an endless loop.
        for (int i = 0; i < 100 && machine::now() < 70000; ++i) {
            machine::yield();
        }
        EXPECT_GE(machine::now(), 70000u) << c.why;
        EXPECT_TRUE(received.empty()) << c.why;
        // The byte was held and not lost, so the first yield after the release delivers it.
        c.release();
        machine::yield();
        EXPECT_EQ(received, (std::vector<uint8_t>{0x39})) << c.why;
    }
}

}  // namespace

// A host that holds a presented frame has the keys it took in meanwhile
// delivered at once, all of them and in order, with the clock where it was;
// a key due later stays queued.
TEST_F(Devices, KeysDueNowAreDeliveredAtOnceWithoutMovingTheClock) {
    const uint64_t before = machine::now();
    for (uint8_t byte : {0xE0, 0x4D, 0xE0, 0xCD}) {
        machine::queueScanCode(byte, before);
    }
    machine::queueScanCode(0x39, before + 1000);
    machine::deliverDueScanCodes();
    EXPECT_EQ(received, (std::vector<uint8_t>{0xE0, 0x4D, 0xE0, 0xCD}));
    EXPECT_EQ(machine::now(), before);
    EXPECT_TRUE(machine::scanCodesPending());
    EXPECT_GT(machine::nextRetraceStart(), machine::now());
}

// The screen shown ahead of the retrace's end is shown once: at the end the
// picture is the same and nothing more is shown.
TEST_F(Devices, TheScreenShownNowIsNotShownAgainAtTheRetracesEnd) {
    class ShowCount : public machine::HostRelay {
      public:
        using HostRelay::HostRelay;
        bool showsFrames() const override { return true; }
        void showFrame(const uint8_t* pixels, const uint8_t* dac) override {
            firstPixels.push_back(pixels[0]);
            HostRelay::showFrame(pixels, dac);
        }
        std::vector<uint8_t> firstPixels;
    };
    ShowCount watch(host());
    machine::powerOn(watch, start_);
    machine::biosSetVideoMode(19);
    auto inRetrace = [] { return (machine::inPort(0x3DA) & 0x08) != 0; };
    yieldUntil(inRetrace);
    machine::videoSegment()[0] = 9;
    machine::showScreenNow();
    ASSERT_FALSE(watch.firstPixels.empty());
    EXPECT_EQ(watch.firstPixels.back(), 9);
    const size_t shown = watch.firstPixels.size();
    yieldUntil([&] { return !inRetrace(); });
    EXPECT_EQ(watch.firstPixels.size(), shown);
}
