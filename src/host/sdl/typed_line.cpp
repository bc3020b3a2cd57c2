#include "host/sdl/typed_line.h"

#include "machine/code_page_437.h"

namespace host {

namespace {

bool isLineKey(SDL_Scancode key) {
    return key == SDL_SCANCODE_BACKSPACE || key == SDL_SCANCODE_RETURN ||
           key == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

bool isTypingEvent(const SDL_Event& event) {
    return event.type == SDL_TEXTINPUT ||
           (event.type == SDL_KEYDOWN && isLineKey(event.key.keysym.scancode) &&
            (event.key.keysym.mod & KMOD_ALT) == 0);
}

bool TypedLine::handle(const SDL_Event& event) {
    if (!isTypingEvent(event)) {
        return false;
    }
    if (event.type == SDL_TEXTINPUT) {
        text_.add(event.text.text);
        return false;
    }
    if (event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
        text_.eraseLast();
        return false;
    }
    return true;
}

}  // namespace host
