// Just enough JSON for the trace's lines: one object a line, written field
// by field into a buffer that is kept from line to line. Keys are the
// trace's own plain names and go in as they are; string values are escaped.
#pragma once

#include <cstdint>
#include <string>

namespace trace {

class JsonLine {
  public:
    // Starts a new line: the outer object, empty.
    JsonLine& begin();
    JsonLine& add(const char* key, int64_t value);
    JsonLine& add(const char* key, const char* value);
    // A nested object or array under `key`, filled until its close.
    JsonLine& openObject(const char* key);
    JsonLine& closeObject();
    JsonLine& openArray(const char* key);
    JsonLine& closeArray();
    // A string in the array that is open.
    JsonLine& item(const char* value);
    // The line so far with its outer object closed.
    const std::string& finish();

  private:
    void separate();
    void addKey(const char* key);
    void addQuoted(const char* text);

    std::string text_;
    bool first_ = true;
};

}  // namespace trace
