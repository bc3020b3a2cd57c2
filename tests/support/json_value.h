// A small reader of the JSON the play trace writes: objects, arrays,
// integers and strings.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace testjson {

struct Value {
    enum class Kind { Number, String, Array, Object } kind = Kind::Number;
    int64_t number = 0;
    std::string text;
    std::vector<Value> items;
    std::map<std::string, Value> fields;

    // A missing field or item is a test failure, not a crash: it reads as
    // an empty value whose number is INT64_MIN.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](size_t index) const;
    bool has(const std::string& key) const { return fields.count(key) != 0; }
    bool operator==(int64_t other) const { return kind == Kind::Number && number == other; }
};

std::ostream& operator<<(std::ostream& out, const Value& value);

// Throws std::runtime_error on text that is not JSON of these kinds.
Value parse(const std::string& text);

// Every line of a JSON Lines file.
std::vector<Value> readLines(const std::string& path);

}  // namespace testjson
