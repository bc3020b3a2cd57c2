/*
 * Escapes text byte by byte into a bounded, quoted string.
 */
#include "host/headless/quoted_text.h"

#include <cstdio>
#include <cstring>

namespace host {

std::string quotedText(const std::string& text) {
    constexpr size_t kLongest = 80;
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        char escape[5];
        if (byte < 0x20 || byte >= 0x7F || c == '\\' || c == '\'') {
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        } else {
            escape[0] = c;
            escape[1] = '\0';
        }
        // Checked before adding, so an escape is never cut in half: after 78 characters, a
        // four-character one ends the text. The quotes and dots come on top of the 80.
        if (shown.size() + std::strlen(escape) > kLongest) {
            return "'" + shown + "...'";
        }
        shown += escape;
    }
    return "'" + shown + "'";
}

}  // namespace host
