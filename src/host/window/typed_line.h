// A line typed into the window, edited the way the console edits a line
// before the program reads it: printable characters and Backspace, ended by
// Enter.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace machine {

class TypedLine {
  public:
    // The most a console line holds, as DOS's buffered input takes it.
    static constexpr size_t kMaxLength = 127;

    // Takes a typing event (other events change nothing); true once Enter
    // has ended the line.
    bool handle(const SDL_Event& event);
    // In code page 437, one byte a character.
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Whether an event is one of typing's own: text, Backspace, Enter.
bool isTypingEvent(const SDL_Event& event);

}  // namespace machine
