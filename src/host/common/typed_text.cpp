/*
 * Applies typing events to one line of code page 437 text, ignoring control codes and whatever
 * exceeds the length limit.
 */
#include "host/common/typed_text.h"

#include <cstdint>

#include "machine/code_page_437.h"

namespace host {

bool TypedText::take(const Typing& typing) {
    switch (typing.kind) {
        case Typing::Kind::Text:
            add(typing.text.c_str());
            break;
        case Typing::Kind::Erase:
            if (!text_.empty()) {
                text_.pop_back();
            }
            break;
        case Typing::Kind::End:
            return true;
        case Typing::Kind::Nothing:
            break;
    }
    return false;
}

void TypedText::add(const char* utf8) {
    for (const char c : machine::codePage437FromUtf8(utf8)) {
        // Where char is signed, codes from 0x80 up are negative and would fail the test against '
        // ' without this cast.
        const auto code = static_cast<uint8_t>(c);
        if (code >= ' ' && code != 0x7F && text_.size() < kMaxLength) {
            text_.push_back(c);
        }
    }
}

}  // namespace host
