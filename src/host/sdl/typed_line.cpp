/*
 * Sorts SDL events into typed text, erasing and the end of a line, with isTypingEvent as the gate
 * typingOf passes first.
 */
#include "host/sdl/typed_line.h"

namespace host {

namespace {

bool isLineKey(SDL_Scancode key) {
    return key == SDL_SCANCODE_BACKSPACE || key == SDL_SCANCODE_RETURN ||
           key == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

bool isTypingEvent(const SDL_Event& event) {
    // Alt+Enter is the full-screen toggle, so it must not end a line.
    return event.type == SDL_TEXTINPUT ||
           (event.type == SDL_KEYDOWN && isLineKey(event.key.keysym.scancode) &&
            (event.key.keysym.mod & KMOD_ALT) == 0);
}

Typing typingOf(const SDL_Event& event) {
    if (!isTypingEvent(event)) {
        return {};
    }
    if (event.type == SDL_TEXTINPUT) {
        return {Typing::Kind::Text, event.text.text};
    }
    if (event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
        return {Typing::Kind::Erase, {}};
    }
    // Only the two Enter keys are left here.
    return {Typing::Kind::End, {}};
}

}  // namespace host
