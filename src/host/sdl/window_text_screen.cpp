#include "host/sdl/window_text_screen.h"

#include <cstdint>
#include <vector>

#include "host/common/text_screen.h"
#include "host/sdl/window_events.h"
#include "machine/machine.h"

namespace host {

namespace {

// How often the held screen looks whether the run has been asked to end.
constexpr Uint32 kHoldCheckMs = 267;
// Beneath the closing screen.
constexpr char kHoldNote[] = "Press a key to close the window";

}  // namespace

void holdTextScreen(SdlDisplay& display,
                    const std::function<void(const SDL_Event&)>& handleWindowEvent) {
    std::vector<uint32_t> argb;
    drawTextScreen("", false, argb);
    display.showText(argb.data(), kHoldNote);
    SDL_Event event;
    while (machine::requestedEnd() < 0) {
        if (SDL_WaitEventTimeout(&event, kHoldCheckMs) == 0) {
            continue;
        }
        if (event.type == SDL_QUIT) {
            return;
        }
        // The window's own keys (full screen, the sound's level) keep
        // their meaning here rather than closing the window.
        if (isWindowBusiness(event)) {
            handleWindowEvent(event);
        } else if ((event.type == SDL_KEYDOWN && !isModifier(event.key)) ||
                   event.type == SDL_CONTROLLERBUTTONDOWN) {
            return;
        }
    }
}

}  // namespace host
