/*
 * Parses a script one line at a time into the separate lists of an InputScript, and maps key names
 * to scan code bytes and back. Both directions read the same key table, so a name found for some
 * bytes parses back to those bytes. The small parsers return nothing on malformed words, and
 * parseInputScript turns that into a message and gives up at the first bad line. Times and frame
 * numbers are stored in script order; they are not sorted or checked for rising.
 */
#include "host/headless/input_script.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "host/headless/quoted_text.h"

namespace host {

namespace {

// The release is the press code with bit 7 set: 0x1C gives 0x9C.
ScriptKey plainKey(uint8_t code) {
    return {{code}, {static_cast<uint8_t>(code | 0x80)}};
}

// The grey keys send the E0 prefix before both their codes.
ScriptKey greyKey(uint8_t code) {
    return {{0xE0, code}, {0xE0, static_cast<uint8_t>(code | 0x80)}};
}

constexpr const char* kBlanks = " \t";

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Digits only, the whole word: from_chars takes no sign or leading blank for an unsigned value,
// "12a" stops before the end, and 4294967296 is reported as out of range.
std::optional<uint32_t> parseCount(const std::string& word) {
    uint32_t value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, failure] = std::from_chars(word.data(), end, value);
    if (word.empty() || failure != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

struct Named {
    const char* name;
    uint8_t code;
    bool grey;
};
// Left and KpLeft share code 0x4B and differ only in the prefix, so the grey flag is part of what
// tells two keys apart.
constexpr Named kKeys[] = {{"Esc", 0x01, false},     {"Tab", 0x0F, false},  {"Space", 0x39, false},
                           {"Left", 0x4B, true},     {"Right", 0x4D, true}, {"KpLeft", 0x4B, false},
                           {"KpRight", 0x4D, false}, {"Y", 0x15, false},    {"N", 0x31, false},
                           {"Enter", 0x1C, false}};

// "MS" or "MS.fff": whole milliseconds and up to three decimals of them.
std::optional<TimedKey> parseMoment(const std::string& word) {
    const size_t point = word.find('.');
    const auto whole = parseCount(word.substr(0, point));
    if (!whole) {
        return std::nullopt;
    }
    // The direction and the key are placeholders; the "at" branch of parseInputScript fills them
    // in.
    TimedKey moment{*whole, false, {}};
    if (point == std::string::npos) {
        return moment;
    }
    const std::string decimals = word.substr(point + 1);
    const auto fraction = parseCount(decimals);
    // Three digits at most also keep the result below 1000 microseconds. "5." fails too, as
    // parseCount refuses an empty word.
    if (!fraction || decimals.size() > 3) {
        return std::nullopt;
    }
    // The digits are scaled by their place: "12.5" gives 500, "12.05" gives 50 and "12.005" gives
    // 5.
    moment.microseconds = *fraction * (decimals.size() == 1 ? 100 : decimals.size() == 2 ? 10 : 1);
    return moment;
}

}  // namespace

// Compares whole sequences, so E0 4B is Left pressed while 4B alone is KpLeft pressed.
std::optional<ScriptKeyEvent> scriptKeyEventOf(const std::vector<uint8_t>& bytes) {
    for (const Named& key : kKeys) {
        const ScriptKey named = key.grey ? greyKey(key.code) : plainKey(key.code);
        if (bytes == named.press || bytes == named.release) {
            return ScriptKeyEvent{key.name, bytes == named.press};
        }
    }
    return std::nullopt;
}

std::optional<ScriptKey> scriptKeyNamed(const std::string& name) {
    for (const Named& key : kKeys) {
        if (name == key.name) {
            return key.grey ? greyKey(key.code) : plainKey(key.code);
        }
    }
    // Both digits are checked first, so stoul cannot throw here, and the value fits a byte.
    if (name.size() == 4 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X') &&
        isHexDigit(name[2]) && isHexDigit(name[3])) {
        // A raw byte is sent as it is, and nothing on release.
        return ScriptKey{{static_cast<uint8_t>(std::stoul(name.substr(2), nullptr, 16))}, {}};
    }
    return std::nullopt;
}

std::optional<InputScript> parseInputScript(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = "script line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        // getline leaves the '\r' of a CRLF line, and a name is never trimmed, so it has to go
        // here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // After the blanks that follow the command, the name is taken as
        // typed, blanks included.
        if (line.rfind("name", 0) == 0 && (line.size() == 4 || line[4] == ' ' || line[4] == '\t')) {
            const auto first = line.find_first_not_of(kBlanks, 4);
            // A bare "name" sets an empty name, which differs from no name line at all; a later
            // line replaces an earlier one.
            script.name = first == std::string::npos ? "" : line.substr(first);
            continue;
        }
        line = trimmed(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string command, first, second, third, rest;
        // Words that are not there stay empty and fail the checks below; a fifth word in `rest` is
        // enough to show that a line is too long.
        words >> command >> first >> second >> third >> rest;
        if (command == "wait") {
            auto key = scriptKeyNamed(first);
            if (!key || !second.empty()) {
                return fail("expected 'wait KEY' with a known key, not " + quotedText(line));
            }
            script.waitKeys.push_back(*key);
            continue;
        }
        if (command == "at") {
            auto moment = parseMoment(first);
            auto key = scriptKeyNamed(third);
            if (!moment || (second != "down" && second != "up") || !key || !rest.empty()) {
                return fail("expected 'at MS down KEY' or 'at MS up KEY', not " + quotedText(line));
            }
            moment->down = second == "down";
            moment->key = *key;
            script.timedKeys.push_back(*moment);
            continue;
        }
        if (command == "frame") {
            const auto frame = parseCount(first);
            // The shot form is tried first because it has no key. Anything else falls through to
            // the key check, whose message names all three forms.
            if (frame && *frame > 0 && second == "shot" && third.empty()) {
                script.frameShots.push_back(*frame);
                continue;
            }
            auto key = scriptKeyNamed(third);
            // Played frames count from 1, so 0 is refused.
            if (!frame || *frame == 0 || (second != "down" && second != "up") || !key ||
                !rest.empty()) {
                return fail(
                    "expected 'frame N down KEY', 'frame N up KEY' or 'frame N shot', not " +
                    quotedText(line));
            }
            script.frameKeys.push_back({*frame, second == "down", *key});
            continue;
        }
        return fail("unknown command " + quotedText(command));
    }
    return script;
}

}  // namespace host
