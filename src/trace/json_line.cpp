#include "trace/json_line.h"

#include <charconv>
#include <cstdio>

namespace trace {

void JsonLine::separate() {
    if (!first_) {
        text_ += ',';
    }
    first_ = false;
}

void JsonLine::addKey(const char* key) {
    separate();
    text_ += '"';
    text_ += key;
    text_ += "\":";
}

// The game's names and texts are plain ASCII.
void JsonLine::addQuoted(const char* text) {
    text_ += '"';
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            text_ += escaped;
        } else {
            text_ += static_cast<char>(c);
        }
    }
    text_ += '"';
}

JsonLine& JsonLine::begin() {
    text_.assign(1, '{');
    first_ = true;
    return *this;
}

JsonLine& JsonLine::add(const char* key, int64_t value) {
    addKey(key);
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, result.ptr);
    return *this;
}

JsonLine& JsonLine::add(const char* key, const char* value) {
    addKey(key);
    addQuoted(value);
    return *this;
}

JsonLine& JsonLine::openObject(const char* key) {
    addKey(key);
    text_ += '{';
    first_ = true;
    return *this;
}

JsonLine& JsonLine::closeObject() {
    text_ += '}';
    first_ = false;
    return *this;
}

JsonLine& JsonLine::openArray(const char* key) {
    addKey(key);
    text_ += '[';
    first_ = true;
    return *this;
}

JsonLine& JsonLine::closeArray() {
    text_ += ']';
    first_ = false;
    return *this;
}

JsonLine& JsonLine::item(const char* value) {
    separate();
    addQuoted(value);
    return *this;
}

const std::string& JsonLine::finish() {
    text_ += '}';
    return text_;
}

}  // namespace trace
