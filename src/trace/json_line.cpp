#include "trace/json_line.h"

#include <charconv>
#include <cstdio>

namespace trace {

void JsonLine::addNumber(int64_t value) {
    // Most of a line's numbers are flags and small counters.
    if (value >= 0 && value < 10) {
        put(static_cast<char>('0' + value));
        return;
    }
    constexpr size_t kDigits = 20;  // a sign and 19 digits
    reserve(kDigits);
    char* at = buffer_.data() + size_;
    size_ += static_cast<size_t>(std::to_chars(at, at + kDigits, value).ptr - at);
}

// The game's names and texts are plain ASCII.
void JsonLine::addQuoted(const char* text) {
    put('"');
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            put('\\');
            put(static_cast<char>(c));
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            put(escaped);
        } else {
            put(static_cast<char>(c));
        }
    }
    put('"');
}

}  // namespace trace
