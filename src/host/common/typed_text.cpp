#include "host/common/typed_text.h"

namespace machine {

void TypedText::add(const char* utf8) {
    for (const char* c = utf8; *c != '\0'; ++c) {
        if (*c >= ' ' && *c < 0x7F && text_.size() < kMaxLength) {
            text_.push_back(*c);
        }
    }
}

void TypedText::eraseLast() {
    if (!text_.empty()) {
        text_.pop_back();
    }
}

}  // namespace machine
