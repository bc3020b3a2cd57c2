// A line being typed, edited the way the console edits a line before the
// program reads it: printable characters added, Backspace erasing.
#pragma once

#include <string>

namespace host {

class TypedText {
  public:
    // The most a console line holds, as DOS's buffered input takes it.
    static constexpr size_t kMaxLength = 127;

    // Text as it arrives from the platform, in UTF-8; the console keeps code
    // page 437, one byte a character.
    void add(const char* utf8);
    void eraseLast();
    // In code page 437.
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace host
