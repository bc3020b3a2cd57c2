#include "host/sdl/window_text_screen.h"

#include <utility>

#include "host/common/text_screen.h"
#include "host/sdl/typed_line.h"
#include "host/sdl/window_events.h"
#include "machine/machine.h"

namespace host {

namespace {

// The text cursor's blink, on and off, as a VGA's.
constexpr Uint32 kCursorBlinkMs = 267;
// Beneath the closing screen, which stays until the player has read it.
constexpr char kHoldNote[] = "Press a key to close the window";

}  // namespace

WindowTextScreen::WindowTextScreen(std::function<SdlDisplay*()> openDisplay,
                                   std::function<void(const SDL_Event&)> handleWindowEvent)
    : openDisplay_(std::move(openDisplay)), handleWindowEvent_(std::move(handleWindowEvent)) {}

void WindowTextScreen::showIfChanged() {
    if (changed_) {
        show("", false);
    }
}

int WindowTextScreen::readChar() {
    if (lineRead_ == line_.size()) {
        line_ = typeLine() + "\n";
        lineRead_ = 0;
    }
    return static_cast<unsigned char>(line_[lineRead_++]);
}

bool WindowTextScreen::show(const std::string& typing, bool cursorShown, const char* note) {
    changed_ = false;
    SdlDisplay* display = openDisplay_();
    if (display == nullptr) {
        return false;
    }
    drawTextScreen(typing, cursorShown, pixels_);
    display->showText(pixels_.data(), note);
    return true;
}

// The clock stands still meanwhile, as it does while the terminal reads a line.
std::string WindowTextScreen::typeLine() {
    TypedLine line;
    SDL_StartTextInput();
    for (bool ended = false; !ended;) {
        const bool cursorShown = SDL_GetTicks() / kCursorBlinkMs % 2 == 0;
        const bool shown = show(line.text(), cursorShown);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kCursorBlinkMs / 4) != 0) {
            if (isTypingEvent(event)) {
                ended = line.handle(event);
            } else if (isWindowBusiness(event)) {
                handleWindowEvent_(event);  // keys and buttons go nowhere yet
            }
        }
        if (!shown) {
            machine::requestEnd(1);
        }
        if (const int status = machine::requestedEnd(); status >= 0) {
            throw machine::RunEnded{status};
        }
    }
    SDL_StopTextInput();
    return line.text();
}

void WindowTextScreen::hold() {
    if (!show("", false, kHoldNote)) {
        return;
    }
    SDL_Event event;
    while (machine::requestedEnd() < 0) {
        if (SDL_WaitEventTimeout(&event, kCursorBlinkMs) == 0) {
            continue;
        }
        if ((event.type == SDL_KEYDOWN && !isModifier(event.key)) ||
            event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_QUIT) {
            return;
        }
        if (isWindowBusiness(event)) {
            handleWindowEvent_(event);
        }
    }
}

}  // namespace host
