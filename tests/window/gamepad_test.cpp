/*
 * Drives the window host's game pad support, first as a plain table lookup and then end to end.
 * The fixture attaches a virtual SDL joystick to a running machine. A test sets a button or axis
 * on it and yields until the host has turned the change into key bytes and the keyboard handler
 * has put them into state::game. That global is where the results are read, so it is cleared for
 * each test.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "host/sdl/sdl_gamepad.h"
#include "host/sdl/window_host.h"
#include "machine/machine.h"
#include "platform/key_waits.h"
#include "platform/keyboard.h"
#include "state/game_state.h"
#include "support/yield_until.h"

namespace host {
namespace {

// The window keeps to real time: a wait that fails must not take long.
constexpr int kRealTimeYields = 2000;

TEST(PadKey, ArrowsForDirectionsAndTheQuestionSwapsSouthAndEast) {
    // The same control can stand for two keys: with answering false South is Space, with it true
    // South is Y. Directions and Start must not change with it, which the StickLeft and Start rows
    // check.
    struct Case {
        PadControl control;
        bool answering;
        SDL_Scancode key;
    };
    const Case cases[] = {
        {PadControl::DpadLeft, false, SDL_SCANCODE_LEFT},
        {PadControl::StickLeft, true, SDL_SCANCODE_LEFT},
        {PadControl::DpadRight, false, SDL_SCANCODE_RIGHT},
        {PadControl::StickRight, false, SDL_SCANCODE_RIGHT},
        {PadControl::DpadUp, false, SDL_SCANCODE_UP},
        {PadControl::StickDown, false, SDL_SCANCODE_DOWN},
        {PadControl::South, false, SDL_SCANCODE_SPACE},
        {PadControl::South, true, SDL_SCANCODE_Y},
        {PadControl::East, false, SDL_SCANCODE_ESCAPE},
        {PadControl::East, true, SDL_SCANCODE_N},
        {PadControl::Start, false, SDL_SCANCODE_TAB},
        {PadControl::Start, true, SDL_SCANCODE_TAB},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(padKey(c.control, c.answering), c.key)
            << static_cast<int>(c.control) << (c.answering ? " answering" : "");
    }
}

// A pad made by SDL itself, plugged into the windowed host's machine, with
// the game's keyboard handler in place.
class VirtualPadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowOptions options;
        options.sound = false;
        host_ = makeWindowHost(options);
        machine::powerOn(*host_, {12, 0, 0, 0});
        // The state is global, so a key flag or scan code left by an earlier test could end a
        // yieldUntil before the pad had done anything.
        state::game = {};
        platform::installKeyboard();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With the full set of axes and buttons, the virtual pad's own numbering agrees with SDL's
        // controller enums, so the tests can pass SDL_CONTROLLER_BUTTON_A as a joystick button
        // number.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device_, 0) << SDL_GetError();
        stick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(stick_, nullptr) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(device_));
        // The host opens the pad as it hears of it, at its next look at input.
        machine::yield();
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT in SetUp, when the stick may never have been
        // opened.
        if (stick_ != nullptr) {
            SDL_JoystickClose(stick_);
        }
        SDL_JoystickDetachVirtual(device_);
        platform::removeKeyboard();
        host_.reset();
    }
    // SDL holds the new state until its next joystick update, so nothing reaches the game until
    // the machine yields.
    void button(SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(stick_, which, down ? 1 : 0);
    }

    std::unique_ptr<machine::Host> host_;
    int device_ = -1;
    SDL_Joystick* stick_ = nullptr;
};

TEST_F(VirtualPadTest, SouthFiresAndTheStickMovesTheGunThroughTheKeyFlags) {
    button(SDL_CONTROLLER_BUTTON_A, true);
    yieldUntil([] { return state::game.keyFire == 1; }, kRealTimeYields);
    button(SDL_CONTROLLER_BUTTON_A, false);
    yieldUntil([] { return state::game.keyFire == 0; }, kRealTimeYields);
    // Space's release: its press code 0x39 with the top bit set.
    EXPECT_EQ(state::game.lastScanCode, 0xB9);

    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    yieldUntil([] { return state::game.keyLeft == 1; }, kRealTimeYields);
    // Goes from left to right with no stop in the middle, so the host has to release Left itself.
    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    yieldUntil([] { return state::game.keyRight == 1; }, kRealTimeYields);
    EXPECT_EQ(state::game.keyLeft, 0);
    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
    yieldUntil([] { return state::game.keyRight == 0; }, kRealTimeYields);
}

TEST_F(VirtualPadTest, SouthAnswersYesAndEastNo) {
    // The press is still waiting in SDL when the question begins, and so it is read as an answer,
    // Y and not Space.
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(platform::waitForYesOrNo(), platform::kScanY);
    button(SDL_CONTROLLER_BUTTON_A, false);
    state::game.lastScanCode = 0;
    button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(platform::waitForYesOrNo(), platform::kScanN);
    // Out of the question, east is Esc again, and south's release was Y's.
    yieldUntil([] { return state::game.keyEscape == 0 && state::game.lastScanCode == 49; },
               kRealTimeYields);
    // The question is over, yet the release must be N's, 0x31 | 0x80 = 0xB1, since N is what the
    // press sent.
    button(SDL_CONTROLLER_BUTTON_B, false);
    yieldUntil([] { return state::game.lastScanCode == 0xB1; }, kRealTimeYields);
}

}  // namespace
}  // namespace host
