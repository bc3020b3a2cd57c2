// The closing text screen held in the window for a player who has no
// terminal, until it has been read.
#pragma once

#include <SDL2/SDL.h>

#include <functional>

#include "host/sdl/sdl_display.h"

namespace host {

// Until a key other than the window's own, or a button, is pressed, or the
// window is closed; `handleWindowEvent` looks after the window's own events
// and keys meanwhile.
void holdTextScreen(SdlDisplay& display,
                    const std::function<void(const SDL_Event&)>& handleWindowEvent);

}  // namespace host
