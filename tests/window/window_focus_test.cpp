// The window's focus as the real-time core's away and back, with the game's
// keyboard handler in place.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "host/sdl/window_host.h"
#include "machine/machine.h"
#include "platform/keyboard.h"
#include "state/game_state.h"
#include "support/yield_until.h"

namespace host {
namespace {

// The window keeps to real time: a wait that fails must not take long.
constexpr int kRealTimeYields = 2000;

void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&event);
}

Uint32 giveTheFocusBack(Uint32, void*) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    return 0;
}

class WindowFocusTest : public ::testing::Test {
  protected:
    void start(bool keepRunning) {
        WindowOptions options;
        options.sound = false;
        options.keepRunning = keepRunning;
        host_ = makeWindowHost(options);
        machine::powerOn(*host_, {12, 0, 0, 0});
        state::game = {};
        platform::installKeyboard();
    }
    void TearDown() override {
        platform::removeKeyboard();
        host_.reset();
    }
    void holdSpace() {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = SDL_SCANCODE_SPACE;
        SDL_PushEvent(&key);
        yieldUntil([] { return state::game.keyFire == 1; }, kRealTimeYields);
    }
    // How long one yield took in real time, the focus lost at its start and
    // given back `backAfterMs` later.
    Uint64 yieldAcrossAFocusLoss(Uint32 backAfterMs) {
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        const SDL_TimerID timer = SDL_AddTimer(backAfterMs, giveTheFocusBack, nullptr);
        EXPECT_NE(timer, 0) << SDL_GetError();
        const Uint64 before = SDL_GetTicks64();
        const uint64_t clockBefore = machine::now();
        machine::yield();
        EXPECT_LT(machine::now() - clockBefore, machine::kPitHz / 70) << "one step of the clock";
        const Uint64 took = SDL_GetTicks64() - before;
        SDL_RemoveTimer(timer);
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        return took;
    }

    std::unique_ptr<machine::Host> host_;
};

TEST_F(WindowFocusTest, LosingItLetsGoOfTheKeysAndStandsStillUntilItIsBack) {
    start(false);
    holdSpace();
    EXPECT_GE(yieldAcrossAFocusLoss(300), 300u);
    yieldUntil([] { return state::game.keyFire == 0; }, kRealTimeYields);
    EXPECT_EQ(state::game.lastScanCode, 0xB9);
}

TEST_F(WindowFocusTest, AGameThatKeepsRunningOnlyLetsGoOfTheKeys) {
    start(true);
    holdSpace();
    EXPECT_LT(yieldAcrossAFocusLoss(3000), 1500u);
    yieldUntil([] { return state::game.keyFire == 0; }, kRealTimeYields);
}

}  // namespace
}  // namespace host
