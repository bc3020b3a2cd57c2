// Just enough JSON for the trace's lines: objects and arrays of integers,
// strings and nested values, written in the order they are added.
#pragma once

#include <cstdint>
#include <string>

namespace trace {

class JsonArray {
  public:
    JsonArray& add(const char* text);
    const std::string& text() const { return text_; }

  private:
    std::string body_;
    std::string text_ = "[]";
};

class JsonObject {
  public:
    JsonObject& add(const char* key, int64_t value);
    JsonObject& add(const char* key, const char* value);
    JsonObject& add(const char* key, const JsonObject& value);
    JsonObject& add(const char* key, const JsonArray& value);
    std::string text() const { return "{" + body_ + "}"; }

  private:
    JsonObject& addRaw(const char* key, const std::string& raw);
    std::string body_;
};

// A JSON string literal; the game's names and texts are plain ASCII.
std::string quoted(const char* text);

}  // namespace trace
