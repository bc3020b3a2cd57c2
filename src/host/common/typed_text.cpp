#include "host/common/typed_text.h"

#include <cstdint>

#include "machine/code_page_437.h"

namespace host {

void TypedText::add(const char* utf8) {
    for (const char c : machine::codePage437FromUtf8(utf8)) {
        const auto code = static_cast<uint8_t>(c);
        if (code >= ' ' && code != 0x7F && text_.size() < kMaxLength) {
            text_.push_back(c);
        }
    }
}

void TypedText::eraseLast() {
    if (!text_.empty()) {
        text_.pop_back();
    }
}

}  // namespace host
