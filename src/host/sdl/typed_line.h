// A line typed into the window, edited the way the console edits a line
// before the program reads it: printable characters and Backspace, ended by
// Enter.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "host/common/typed_text.h"

namespace host {

class TypedLine {
  public:
    static constexpr size_t kMaxLength = TypedText::kMaxLength;

    // Takes a typing event (other events change nothing); true once Enter
    // has ended the line.
    bool handle(const SDL_Event& event);
    // In code page 437, one byte a character.
    const std::string& text() const { return text_.text(); }

  private:
    TypedText text_;
};

// Whether an event is one of typing's own: text, Backspace, Enter.
bool isTypingEvent(const SDL_Event& event);

}  // namespace host
