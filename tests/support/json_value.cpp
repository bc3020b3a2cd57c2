/*
 * Reads JSON text into a tree of Value objects by recursive descent: value() looks at one
 * character to choose the kind and calls itself for what objects and arrays contain. Errors are
 * thrown with the position and the text. Lookups in the finished tree do not throw, and fall back
 * to one shared empty value.
 */
#include "support/json_value.h"

#include <cctype>
#include <climits>
#include <fstream>
#include <stdexcept>

namespace testjson {

namespace {

const Value& missing() {
    // One object for the whole program, so the reference stays good after the call. It has no
    // fields or items, so a chain such as v["a"]["b"]["x"] with "a" missing ends here as well.
    static const Value none = [] {
        Value v;
        v.number = INT64_MIN;
        return v;
    }();
    return none;
}

class Parser {
  public:
    // Keeps a reference, so the text must outlive the parser; parse() finishes within one
    // expression.
    explicit Parser(const std::string& text) : text_(text) {}

    Value document() {
        Value v = value();
        skipBlanks();
        if (at_ != text_.size()) {
            fail("text after the value");
        }
        return v;
    }

  private:
    [[noreturn]] void fail(const char* why) {
        throw std::runtime_error(std::string(why) + " at " + std::to_string(at_) + " in " + text_);
    }
    void skipBlanks() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }
    // Skips blanks first and gives a zero character at the end of the text. No kind of value
    // starts with that, so the loops over unclosed objects and arrays end in fail().
    char peek() {
        skipBlanks();
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    void expect(char c) {
        if (peek() != c) {
            fail("unexpected character");
        }
        ++at_;
    }
    std::string string() {
        expect('"');
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            // Drops the backslash and keeps the character after it, so an escaped quote does not
            // end the string.
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
                ++at_;
            }
            out += text_[at_++];
        }
        expect('"');
        return out;
    }
    Value value() {
        Value v;
        const char c = peek();
        if (c == '{') {
            v.kind = Value::Kind::Object;
            ++at_;
            while (peek() != '}') {
                std::string key = string();
                expect(':');
                v.fields[key] = value();
                if (peek() == ',') {
                    ++at_;
                }
            }
            ++at_;
        } else if (c == '[') {
            v.kind = Value::Kind::Array;
            ++at_;
            while (peek() != ']') {
                v.items.push_back(value());
                if (peek() == ',') {
                    ++at_;
                }
            }
            ++at_;
        } else if (c == '"') {
            v.kind = Value::Kind::String;
            v.text = string();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            size_t used = 0;
            // stoll stops at the first character that is not part of the integer and reports how
            // many it used: for "257,"  that is 3, which leaves at_ on the comma.
            v.number = std::stoll(text_.substr(at_), &used);
            at_ += used;
        } else {
            fail("no value");
        }
        return v;
    }

    const std::string& text_;
    size_t at_ = 0;
};

}  // namespace

const Value& Value::operator[](const std::string& key) const {
    const auto found = fields.find(key);
    return found == fields.end() ? missing() : found->second;
}

const Value& Value::operator[](size_t index) const {
    return index < items.size() ? items[index] : missing();
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    if (value.kind == Value::Kind::String) {
        return out << '"' << value.text << '"';
    }
    if (value.kind == Value::Kind::Number) {
        return out << value.number;
    }
    return out << (value.kind == Value::Kind::Array ? "[...]" : "{...}");
}

Value parse(const std::string& text) {
    return Parser(text).document();
}

// Each line must hold one whole value; an empty line makes parse() throw. A file that cannot be
// opened gives no values.
std::vector<Value> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<Value> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(parse(line));
    }
    return lines;
}

}  // namespace testjson
