// The real-time hosts' shared core under a host of nothing but translation:
// its events come from the test, its real time moves only as it sleeps.
#include "host/realtime/real_time_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/common/usb_keys.h"
#include "machine/console.h"
#include "machine/machine.h"

namespace host {
namespace {

constexpr uint64_t kNsPerMs = 1'000'000;

// A host whose clock, events and typing belong to the test. Time moves only in sleepNs,
// waitWhileAway, awaitRefresh and nextTyping, so runs are repeatable and take no real time. The
// using-declarations let the test's lambdas call the core's key and away functions as a platform's
// event code would.
class TestHost final : public RealTimeHost {
  public:
    TestHost(const RealTimeOptions& options, const RealTimePlatform& platform)
        : RealTimeHost(options, platform) {}

    using RealTimeHost::away;
    using RealTimeHost::back;
    using RealTimeHost::keyDown;
    using RealTimeHost::keysLost;
    using RealTimeHost::keyUp;

    // Run one at each look at the platform's events, and while away.
    std::deque<std::function<void()>> events;
    // Handed out one at each call of nextTyping; an empty entry stands for a wait in which nothing
    // was typed.
    std::deque<Typing> typed;
    bool canShowText = true;

    uint64_t nowNs = 0;
    uint64_t sleptNs = 0;
    // A platform that shows pictures at a refresh of its own waits for it.
    bool ownRefresh = false;
    std::vector<uint64_t> refreshesAwaited;
    std::vector<bool> stops;
    int textScreensShown = 0;

    void showFrame(const uint8_t*, const uint8_t*) override {}
    bool audioAvailable() override { return false; }
    bool openAudio(uint32_t) override { return false; }
    void closeAudio() override {}
    void playAudio(const int16_t*, size_t) override {}

  private:
    uint64_t realTimeNs() override { return nowNs; }
    // Counted apart from nowNs, so that a test can tell the core's own sleep from time that passed
    // in one of the other waits.
    void sleepNs(uint64_t ns) override {
        nowNs += ns;
        sleptNs += ns;
    }
    void takeEvents() override {
        if (!events.empty()) {
            // Copied and taken off the queue before it runs, so the event may itself change
            // `events`.
            const std::function<void()> event = events.front();
            events.pop_front();
            event();
        }
    }
    void waitWhileAway(uint32_t ms) override {
        nowNs += ms * kNsPerMs;
        // Events must still be looked at here, since the call to back() that ends the wait comes
        // from one of them.
        takeEvents();
    }
    // False tells the core to do the waiting itself. The maximum keeps the clock from running
    // backwards when the awaited time has already passed.
    bool awaitRefresh(uint64_t ns) override {
        if (!ownRefresh) {
            return false;
        }
        refreshesAwaited.push_back(ns);
        nowNs = std::max(nowNs, ns);
        return true;
    }
    void stoppedChanged(bool stopped) override { stops.push_back(stopped); }
    bool showTextScreen(const std::vector<uint32_t>&) override {
        ++textScreensShown;
        return canShowText;
    }
    Typing nextTyping(uint32_t ms) override {
        nowNs += ms * kNsPerMs;
        if (typed.empty()) {
            return {};
        }
        const Typing next = typed.front();
        typed.pop_front();
        return next;
    }
};

// At namespace scope because the interrupt vector takes a plain function, which can carry no
// pointer to the fixture.
std::vector<uint8_t> received;
void recordKeyboardByte() {
    received.push_back(machine::inPort(0x60));
    // The end-of-interrupt command to the interrupt controller. Without it no further keyboard
    // interrupt would be delivered, and only the first byte would be recorded.
    machine::outPort(0x20, 0x20);
}

class RealTimeHostTest : public ::testing::Test {
  protected:
    // May be called more than once in a test. Each call destroys the host before it, so references
    // to that host end there, and settings made on it, such as ownRefresh or canShowText, have to
    // be made again.
    void start(const RealTimeOptions& options = {}, const RealTimePlatform& platform = {}) {
        host_ = std::make_unique<TestHost>(options, platform);
        machine::powerOn(*host_, {12, 0, 0, 0});
        received.clear();
        machine::writeVector(0x09, recordKeyboardByte);
    }
    void yieldTimes(int times) {
        for (int i = 0; i < times; ++i) {
            machine::yield();
        }
    }
    // Reads up to the line feed, which is consumed but not returned.
    std::string readLine() {
        std::string line;
        for (int c = machine::consoleReadChar(); c != '\n'; c = machine::consoleReadChar()) {
            EXPECT_GE(c, 0);
            line.push_back(static_cast<char>(c));
        }
        return line;
    }
    std::unique_ptr<TestHost> host_;
};

TEST_F(RealTimeHostTest, KeysReachTheGameAsTheyWentDownAndAllAreLetGoWhenTheKeyboardIsLost) {
    start();
    TestHost& host = *host_;
    host.events = {
        [&] { host.keyDown(kUsageSpace, kUsageSpace); },
        [&] { host.keyDown(kUsageSpace, kUsageSpace); },  // its auto-repeat
        [&] { host.keyDown(kUsageY, kUsageRight); },      // a key given to an action
        [&] { host.keyUp(kUsageLeft); },                  // never seen going down
        [&] { host.keysLost(); },
        [&] { host.keyUp(kUsageY); },  // let go already
    };
    yieldTimes(12);
    // Space goes down and repeats: 0x39 twice. Y stands for the right arrow: 0xE0, 0x4D. Losing
    // the keyboard lets go of the arrow, 0xE0, 0xCD, and of Space, 0xB9, once despite its repeat.
    // The two stray releases add nothing, because neither key is held when they come.
    EXPECT_EQ(received, (std::vector<uint8_t>{0x39, 0x39, 0xE0, 0x4D, 0xE0, 0xCD, 0xB9}));

    // A key held as the picture closes is forgotten, not let go.
    received.clear();
    machine::biosSetVideoMode(machine::kGraphicsMode);
    host.events = {[&] { host.keyDown(kUsageTab, kUsageTab); }};
    yieldTimes(2);
    machine::biosSetVideoMode(machine::kTextMode);
    host.events = {[&] { host.keysLost(); }};
    yieldTimes(2);
    // Only the press of Tab is there. A release, 0x8F, would mean that the key was still held to
    // be down after the change to text mode.
    EXPECT_EQ(received, (std::vector<uint8_t>{0x0F}));
}

// A played script is the only input: the player's keys go nowhere.
TEST_F(RealTimeHostTest, AReplayedScriptLeavesThePlayersKeysOut) {
    std::string error;
    RealTimeOptions options;
    options.replay = parseInputScript("name Bo\n", error);
    ASSERT_TRUE(options.replay) << error;
    start(options);
    TestHost& host = *host_;
    host.events = {[&] { host.keyDown(kUsageSpace, kUsageSpace); }};
    yieldTimes(4);
    EXPECT_TRUE(received.empty());
    // The name comes from the script, as nothing was put into `typed`.
    EXPECT_EQ(readLine(), "Bo");
}

TEST_F(RealTimeHostTest, WhileAwayTheClockStandsStillAndRealTimeIsTiedToItAfresh) {
    start();
    TestHost& host = *host_;
    yieldTimes(3);
    // One yield uses up all three events: the first stops the machine, and the other two are taken
    // while it waits. The empty one makes it stay away for one look longer.
    host.events = {[&] { host.away(); }, [] {}, [&] { host.back(); }};
    const uint64_t before = machine::now();
    const uint64_t realBefore = host.nowNs;
    machine::yield();
    EXPECT_EQ(host.stops, (std::vector<bool>{true, false}));
    EXPECT_TRUE(host.events.empty()) << "the machine waited until the host was back";
    EXPECT_LT(host.nowNs - realBefore, 220 * kNsPerMs) << "two looks while away, and a step";
    EXPECT_LT(machine::now() - before, machine::kPitHz / 70) << "one step of the clock, no more";

    // Tied afresh, the next second of the clock takes a second of sleep, not
    // the 0.2 s away less.
    host.sleptNs = 0;
    const uint64_t from = machine::now();
    while (machine::now() - from < machine::kPitHz) {
        machine::yield();
    }
    // With the old tie, real time would be about 200 ms ahead of the clock, and the core would
    // sleep only some 800 ms to let the clock catch up. The bound of 950 ms tells the two apart.
    EXPECT_GT(host.sleptNs, 950 * kNsPerMs);
}

// After a played frame's present the game is held until just before the
// next retrace, and the keys that came meanwhile are the next frame's: by
// the core's own sleep, or by the platform's wait for its refresh.
TEST_F(RealTimeHostTest, AfterAPresentTheKeysThatCameUntilTheNextFrameAreHandedOver) {
    for (const bool ownRefresh : {false, true}) {
        start();
        TestHost& host = *host_;
        // Set after start(), which has just made a new host with the default.
        host.ownRefresh = ownRefresh;
        yieldTimes(20);
        host.events = {[&] { host.keyDown(kUsageSpace, kUsageSpace); }};
        const uint64_t sleptBefore = host.sleptNs;
        const uint64_t presentedAt = host.nowNs;
        host.framePresented(1);
        EXPECT_EQ(received, (std::vector<uint8_t>{0x39})) << "handed over before the frame reads";
        EXPECT_GT(host.nowNs, presentedAt) << "held after the present";
        if (ownRefresh) {
            // The count is asserted, not just expected, because element 0 is read below.
            ASSERT_EQ(host.refreshesAwaited.size(), 1u);
            EXPECT_EQ(host.sleptNs, sleptBefore) << "the platform's wait, not the core's sleep";
            EXPECT_GT(host.refreshesAwaited[0], presentedAt);
        } else {
            EXPECT_GT(host.sleptNs, sleptBefore);
        }
    }
}

TEST_F(RealTimeHostTest, AGameThatKeepsRunningIsNotStoppedByAway) {
    RealTimeOptions options;
    options.keepRunning = true;
    start(options);
    TestHost& host = *host_;
    host.events = {[&] { host.away(); }};
    yieldTimes(2);
    // Not even a stop followed by a restart may be reported to the platform.
    EXPECT_TRUE(host.stops.empty());
}

TEST_F(RealTimeHostTest, TheLineIsTypedIntoThePictureReadWithItsLineFeedAndRecorded) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kestrovane-core-" + std::to_string(::getpid()) + ".script"))
                                 .string();
    InputRecorder recorder(path, {12, 0, 0, 0});
    RealTimeOptions options;
    options.recorder = &recorder;
    start(options);
    TestHost& host = *host_;
    // "Ann" less its last letter is "An". The accented letter is typed as two bytes of UTF-8 but
    // erased, counted and read as one character, and the game gets it as the single byte 0x82 of
    // its own character set. The recorder writes it as UTF-8 again.
    host.typed = {{Typing::Kind::Text, "Ann"},
                  {},
                  {Typing::Kind::Erase, {}},
                  {Typing::Kind::Text, "\xC3\xA9"},
                  {Typing::Kind::End, {}}};
    EXPECT_EQ(readLine(), "An\x82");
    EXPECT_GE(host.textScreensShown, 5) << "drawn again after each event";

    // What is left of a line when the game discards input goes unread.
    host.typed = {{Typing::Kind::Text, "xyz"}, {Typing::Kind::End, {}}};
    // The game takes one character of the line, which leaves "yz" and the line feed waiting. Were
    // they not discarded, the next readLine would return "yz" and not "Bo".
    EXPECT_EQ(machine::consoleReadChar(), 'x');
    machine::consoleDiscardInput();
    host.typed = {{Typing::Kind::Text, "Bo"}, {Typing::Kind::End, {}}};
    EXPECT_EQ(readLine(), "Bo");

    host.events = {[&] { host.keyDown(kUsageSpace, kUsageSpace); }};
    yieldTimes(2);
    // The recording is finished before the file is read back, so that all of it is there.
    ASSERT_TRUE(recorder.finish());
    std::ifstream in(path);
    std::string first;
    std::string key;
    // Comment lines are skipped. The first other line stays in `first`, while `key` is overwritten
    // by each later one and ends up as the last, which is the key press made after all the typing.
    for (std::string line; std::getline(in, line);) {
        if (line.rfind('#', 0) == 0) {
            continue;
        }
        (first.empty() ? first : key) = line;
    }
    std::filesystem::remove(path);
    EXPECT_EQ(first, "name An\xC3\xA9");
    EXPECT_NE(key.find("down Space"), std::string::npos) << key;
}

TEST_F(RealTimeHostTest, EndingTheRunWhileTypingEndsItThere) {
    start();
    // The line has no end, so the read would go on asking for typing; only the requested end can
    // get it out.
    host_->typed = {{Typing::Kind::Text, "A"}};
    host_->events.clear();
    machine::requestEnd(0);
    EXPECT_THROW(machine::consoleReadChar(), machine::RunEnded);

    start();
    // A line cannot be typed where it cannot be seen, so the read ends the run with status 1 and
    // does not wait unseen.
    host_->canShowText = false;
    try {
        machine::consoleReadChar();
        ADD_FAILURE() << "read a line with nowhere to show it";
    } catch (const machine::RunEnded& ended) {
        EXPECT_EQ(ended.status, 1);
    }
}

TEST_F(RealTimeHostTest, TheTextScreenIsDrawnWhenItChangedInTextModeAndNeverByAnOwnConsole) {
    start();
    TestHost& host = *host_;
    machine::yield();
    const int atStart = host.textScreensShown;
    EXPECT_EQ(atStart, 1);
    // Nothing was written since the last drawing, so a further yield must not draw again.
    machine::yield();
    EXPECT_EQ(host.textScreensShown, atStart);
    machine::consoleDirectWrite("Hi");
    machine::yield();
    machine::yield();
    EXPECT_EQ(host.textScreensShown, atStart + 1);
    machine::biosSetVideoMode(machine::kGraphicsMode);
    // The text changes while the picture is shown. That change must be kept and drawn once when
    // text mode returns, which the last count checks.
    machine::consoleClear();
    yieldTimes(2);
    EXPECT_EQ(host.textScreensShown, atStart + 1) << "not over the picture";
    machine::biosSetVideoMode(machine::kTextMode);
    yieldTimes(2);
    EXPECT_EQ(host.textScreensShown, atStart + 2);

    // With this platform not even the first screen is drawn, which the default platform showed at
    // the first yield.
    start({}, {false});
    machine::consoleDirectWrite("Hi");
    yieldTimes(2);
    EXPECT_EQ(host_->textScreensShown, 0);
}

}  // namespace
}  // namespace host
