#include "trace/json_line.h"

#include <cstdio>

namespace trace {

std::string quoted(const char* text) {
    std::string out = "\"";
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

JsonArray& JsonArray::add(const char* text) {
    if (!body_.empty()) {
        body_ += ',';
    }
    body_ += quoted(text);
    text_ = "[" + body_ + "]";
    return *this;
}

JsonObject& JsonObject::addRaw(const char* key, const std::string& raw) {
    if (!body_.empty()) {
        body_ += ',';
    }
    body_ += quoted(key) + ':' + raw;
    return *this;
}

JsonObject& JsonObject::add(const char* key, int64_t value) {
    return addRaw(key, std::to_string(value));
}

JsonObject& JsonObject::add(const char* key, const char* value) {
    return addRaw(key, quoted(value));
}

JsonObject& JsonObject::add(const char* key, const JsonObject& value) {
    return addRaw(key, value.text());
}

JsonObject& JsonObject::add(const char* key, const JsonArray& value) {
    return addRaw(key, value.text());
}

}  // namespace trace
