// Just enough JSON for the trace's lines: one object a line, written field
// by field into a buffer that is kept from line to line. Keys are the
// trace's own plain names and go in as they are; string values are escaped.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace trace {

class JsonLine {
  public:
    // Starts a new line: the outer object, empty.
    JsonLine& begin() {
        size_ = 0;
        put('{');
        first_ = true;
        return *this;
    }
    JsonLine& add(std::string_view key, int64_t value) {
        addKey(key);
        addNumber(value);
        return *this;
    }
    JsonLine& add(std::string_view key, const char* value) {
        addKey(key);
        addQuoted(value);
        return *this;
    }
    // A nested object or array under `key`, filled until its close.
    JsonLine& openObject(std::string_view key) { return open(key, '{'); }
    JsonLine& closeObject() { return close('}'); }
    JsonLine& openArray(std::string_view key) { return open(key, '['); }
    JsonLine& closeArray() { return close(']'); }
    // A string in the array that is open.
    JsonLine& item(const char* value) {
        separate();
        addQuoted(value);
        return *this;
    }
    // The line so far with its outer object closed.
    std::string_view finish() {
        put('}');
        return {buffer_.data(), size_};
    }

  private:
    void reserve(size_t more) {
        if (size_ + more > buffer_.size()) {
            buffer_.resize(2 * (size_ + more));
        }
    }
    void put(char c) {
        reserve(1);
        buffer_[size_++] = c;
    }
    void put(std::string_view text) {
        reserve(text.size());
        std::memcpy(buffer_.data() + size_, text.data(), text.size());
        size_ += text.size();
    }
    void separate() {
        if (!first_) {
            put(',');
        }
        first_ = false;
    }
    void addKey(std::string_view key) {
        separate();
        reserve(key.size() + 3);
        buffer_[size_++] = '"';
        std::memcpy(buffer_.data() + size_, key.data(), key.size());
        size_ += key.size();
        buffer_[size_++] = '"';
        buffer_[size_++] = ':';
    }
    JsonLine& open(std::string_view key, char bracket) {
        addKey(key);
        put(bracket);
        first_ = true;
        return *this;
    }
    JsonLine& close(char bracket) {
        put(bracket);
        first_ = false;
        return *this;
    }
    void addNumber(int64_t value);
    void addQuoted(const char* text);

    std::vector<char> buffer_;
    size_t size_ = 0;
    bool first_ = true;
};

}  // namespace trace
