// A line being typed, edited the way the console edits a line before the
// program reads it: printable characters added, Backspace erasing, Enter
// ending it.
#pragma once

#include <string>

namespace host {

// What one of the platform's typing events does to the line.
struct Typing {
    enum class Kind { Nothing, Text, Erase, End };
    Kind kind = Kind::Nothing;
    // For Text: as it arrives from the platform, in UTF-8.
    std::string text;
};

class TypedText {
  public:
    // The most a console line holds, as DOS's buffered input takes it.
    static constexpr size_t kMaxLength = 127;

    // True once the line has ended. The console keeps code page 437, one
    // byte a character; what it lacks becomes '?'.
    bool take(const Typing& typing);
    // In code page 437.
    const std::string& text() const { return text_; }

  private:
    void add(const char* utf8);

    std::string text_;
};

}  // namespace host
