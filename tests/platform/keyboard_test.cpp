// The game's keyboard handler and the waits built on it.
#include "platform/keyboard.h"

#include <vector>

#include "platform/key_waits.h"
#include "state/game_state.h"
#include "support/fresh_machine.h"

namespace {

using state::game;

// Puts the game's handler on a fresh machine with cleared key flags. A test that calls powerOn
// again starts over with another machine and has to repeat the last two steps of SetUp itself.
class Keyboard : public FreshMachine {
  protected:
    void SetUp() override {
        FreshMachine::SetUp();
        state::resetGameState();
        platform::installKeyboard();
    }
    void TearDown() override { platform::removeKeyboard(); }

    // Yields after each byte so that the handler has taken it before the next is queued. A prefix
    // and its code thus arrive as two interrupts, as in 0xE0, 0x4B.
    void send(std::initializer_list<uint8_t> bytes) {
        for (uint8_t byte : bytes) {
            machine::queueScanCode(byte, machine::now());
            machine::yield();
        }
    }
};

TEST_F(Keyboard, EveryByteReachesLastScanCodeAndTheFlags) {
    struct Case {
        std::initializer_list<uint8_t> bytes;
        volatile uint16_t* flag;
        uint16_t flagValue;
        uint16_t lastCode;
    };
    // A release is the press code with bit 7 set, and lastCode is the raw byte in decimal: 0x39 is
    // 57 and 0xB9 is 57 + 128 = 185.
    const Case cases[] = {
        {{0x39}, &game.keyFire, 1, 57},
        {{0x39, 0xB9}, &game.keyFire, 0, 185},
        {{0xE0, 0x4B}, &game.keyLeft, 1, 75},  // grey arrow
        {{0xE0, 0x4B, 0xE0, 0xCB}, &game.keyLeft, 0, 203},
        {{0x4D}, &game.keyRight, 1, 77},              // keypad arrow
        {{0x0F, 0x0F, 0x0F}, &game.keyPause, 1, 15},  // typematic repeat
        {{0x01}, &game.keyEscape, 1, 1},
        {{0xE0}, &game.keyLeft, 0, 224},  // a prefix alone
        {{0x2A}, &game.keyFire, 0, 42},   // shift: only the code
    };
    for (const Case& c : cases) {
        // Without a new start for each case, the fire key left down by the first would still be
        // set in the last, which expects 0.
        SetUp();
        send(c.bytes);
        EXPECT_EQ(*c.flag, c.flagValue) << "last byte " << int(c.lastCode);
        EXPECT_EQ(game.lastScanCode, c.lastCode);
    }
}

TEST_F(Keyboard, BothArrowsCanBeHeld) {
    send({0xE0, 0x4B, 0xE0, 0x4D});
    EXPECT_EQ(game.keyLeft, 1);
    EXPECT_EQ(game.keyRight, 1);
}

TEST_F(Keyboard, HandlerAcknowledgesWithTheSpeakerBitSet) {
    send({0x39});
    EXPECT_EQ(machine::inPort(0x61) & 0x82, 0x02) << "bit 7 pulsed back low, bit 1 left set";
}

TEST_F(Keyboard, RemoveKeyboardPutsTheSystemHandlerBack) {
    platform::removeKeyboard();
    send({0x39});
    EXPECT_EQ(game.lastScanCode, 0);
    EXPECT_EQ(game.keyFire, 0);
    // Installed again so that TearDown finds a handler to remove.
    platform::installKeyboard();
}

TEST_F(Keyboard, AReleaseEndsAWaitForAKey) {
    host::HeadlessOptions options;
    // Only a release is scripted, at 500 ms, with no press before it. Its code is 0x15 with bit 7
    // set, 0x95 or 149, and the wait has to end on that.
    options.script.timedKeys.push_back({500, false, *host::scriptKeyNamed("Y")});
    powerOn(options);
    state::resetGameState();
    platform::installKeyboard();
    platform::waitForKey();
    EXPECT_EQ(game.lastScanCode, 149);
    EXPECT_GE(machine::now(), machine::kPitHz / 2);
}

// A scripted key that the question ignores is followed by the next one.
TEST_F(Keyboard, YesOrNoIgnoresOtherKeysAndReleases) {
    host::HeadlessOptions options;
    for (const char* key : {"Space", "Y"}) {
        options.script.waitKeys.push_back(*host::scriptKeyNamed(key));
    }
    powerOn(options);
    state::resetGameState();
    platform::installKeyboard();
    // A leftover code must not count as an answer, or the question would return before the
    // scripted keys are played.
    game.lastScanCode = 149;  // Y released before the question: ignored
    EXPECT_EQ(platform::waitForYesOrNo(), platform::kScanY);
    EXPECT_GE(machine::now(), machine::kPitHz / 10) << "Space and its release came first";
}

// The question cannot be answered in any of the cases: no key at all, a waiting key that it
// ignores, and a timed key that is neither yes nor no. The run must end with status 3 and not wait
// forever.
TEST_F(Keyboard, AScriptUsedUpAtAQuestionEndsTheRun) {
    struct Case {
        std::vector<const char*> keys;
        std::vector<host::TimedKey> timed;
    };
    const Case cases[] = {
        {{}, {}},
        {{"Space"}, {}},
        {{}, {{3000, true, *host::scriptKeyNamed("Tab")}}},
    };
    for (const Case& c : cases) {
        host::HeadlessOptions options;
        for (const char* key : c.keys) {
            options.script.waitKeys.push_back(*host::scriptKeyNamed(key));
        }
        options.script.timedKeys = c.timed;
        powerOn(options);
        state::resetGameState();
        platform::installKeyboard();
        try {
            platform::waitForYesOrNo();
            ADD_FAILURE() << "the question was answered";
        } catch (const machine::RunEnded& ended) {
            EXPECT_EQ(ended.status, 3);
        }
        EXPECT_EQ(host().lastWait(), "an answer");
    }
}

}  // namespace
