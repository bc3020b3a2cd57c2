// SDL's typing events as what they do to a line typed into the window:
// text, Backspace, Enter.
#pragma once

#include <SDL2/SDL.h>

#include "host/common/typed_text.h"

namespace host {

// Whether an event is one of typing's own: text, Backspace, Enter.
bool isTypingEvent(const SDL_Event& event);

// Nothing for any other event.
Typing typingOf(const SDL_Event& event);

}  // namespace host
