// A line being typed, edited the way the console edits a line before the
// program reads it: printable ASCII characters added, Backspace erasing.
#pragma once

#include <string>

namespace machine {

class TypedText {
  public:
    // The most a console line holds, as DOS's buffered input takes it.
    static constexpr size_t kMaxLength = 127;

    // Text as it arrives from the platform, in UTF-8: the console's
    // character set is ASCII, so the bytes of anything else are left out.
    void add(const char* utf8);
    void eraseLast();
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace machine
