/*
 * Builds one input line from SDL events: isTypingEvent() filters them, and handle() then appends
 * text, removes a byte or reports Enter.
 */
#include "host/window/typed_line.h"

#include "machine/code_page_437.h"

namespace machine {

namespace {

bool isLineKey(SDL_Scancode key) {
    return key == SDL_SCANCODE_BACKSPACE || key == SDL_SCANCODE_RETURN ||
           key == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

// Keys pressed with Alt are left out, so Alt+Enter does not end the line.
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
        // The text arrives in UTF-8; the console keeps code page 437, one
        // byte a character.
        for (const char c : codePage437FromUtf8(event.text.text)) {
            const auto code = static_cast<uint8_t>(c);
            // The unsigned copy lets codes 128 to 255 pass where char is signed. Characters beyond
            // the limit are dropped, but Backspace and Enter still work.
            if (code >= ' ' && code != 0x7F && text_.size() < kMaxLength) {
                text_.push_back(c);
            }
        }
        return false;
    }
    if (event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
        if (!text_.empty()) {
            text_.pop_back();
        }
        return false;
    }
    // Only the two Enter keys get this far; the text stays in place for the caller.
    return true;
}

}  // namespace machine
