// The console's text screens drawn in the window, for a player who has no
// terminal to type in: the name typed there, the closing screen held until
// it has been read.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/sdl/sdl_display.h"

namespace host {

class WindowTextScreen {
  public:
    // `openDisplay` gives the window, opening it when it is not open yet
    // (nullptr when it cannot be opened); `handleWindowEvent` looks after the
    // window's own events while the text screen waits.
    WindowTextScreen(std::function<SdlDisplay*()> openDisplay,
                     std::function<void(const SDL_Event&)> handleWindowEvent);

    // A cell or the cursor changed: the screen is drawn again at the next
    // `showIfChanged`.
    void markChanged() { changed_ = true; }
    void showIfChanged();

    // The next character of the line the player types; a new line is typed
    // when the last one has been read to its end.
    int readChar();
    // What is typed and not yet read goes unread.
    void discardInput() { lineRead_ = line_.size(); }

    // Until a key or a button is pressed, or the window is closed.
    void hold();

  private:
    // False when there is no window to show it in.
    bool show(const std::string& typing, bool cursorShown, const char* note = "");
    std::string typeLine();

    std::function<SdlDisplay*()> openDisplay_;
    std::function<void(const SDL_Event&)> handleWindowEvent_;
    bool changed_ = false;
    std::vector<uint32_t> pixels_;
    std::string line_;
    size_t lineRead_ = 0;
};

}  // namespace host
