/*
 * A script's text is read line by line into a name, a list of keys to wait with and a list of
 * timed presses and releases. Each key name goes through scriptKeyNamed, which turns it into the
 * bytes sent on press and those sent on release. The first line that cannot be understood ends the
 * parse with its number in the error, and nothing of the script is returned.
 */
#include "machine/input_script.h"

#include <cstdlib>
#include <sstream>

namespace machine {

namespace {

// The press bytes come first, then the release bytes. A release is the press code with its top bit
// set: Esc sends 0x01, then 0x81.
ScriptKey plainKey(uint8_t code) {
    return {{code}, {static_cast<uint8_t>(code | 0x80)}};
}

// The grey keys send the E0 prefix before both their codes.
ScriptKey greyKey(uint8_t code) {
    return {{0xE0, code}, {0xE0, static_cast<uint8_t>(code | 0x80)}};
}

// Taking off '\r' as well lets a script with CR LF line ends parse.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<ScriptKey> scriptKeyNamed(const std::string& name) {
    struct Named {
        const char* name;
        uint8_t code;
        bool grey;
    };
    // Left and KpLeft share code 0x4B, and just the prefix from greyKey tells them apart. Names
    // are matched with their case.
    static constexpr Named kKeys[] = {{"Esc", 0x01, false},     {"Tab", 0x0F, false},
                                      {"Space", 0x39, false},   {"Left", 0x4B, true},
                                      {"Right", 0x4D, true},    {"KpLeft", 0x4B, false},
                                      {"KpRight", 0x4D, false}, {"Y", 0x15, false},
                                      {"N", 0x31, false},       {"Enter", 0x1C, false}};
    for (const Named& key : kKeys) {
        if (name == key.name) {
            return key.grey ? greyKey(key.code) : plainKey(key.code);
        }
    }
    if (name.size() == 4 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(name.c_str() + 2, &end, 16);
        if (*end == '\0') {
            // A raw byte is sent as it is, and nothing on release.
            return ScriptKey{{static_cast<uint8_t>(value)}, {}};
        }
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
        // Blank lines and comments are counted too, so the number in an error is the line's place
        // in the text.
        ++number;
        line = trimmed(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "name") {
            // The name is all that follows "name ", inner spaces included; a line with the command
            // alone gives an empty name.
            script.name = line.size() > 5 ? line.substr(5) : "";
            continue;
        }
        if (command == "wait") {
            std::string keyName;
            words >> keyName;
            auto key = scriptKeyNamed(keyName);
            if (!key) {
                return fail("unknown key '" + keyName + "'");
            }
            script.waitKeys.push_back(*key);
            continue;
        }
        if (command == "at") {
            std::string ms, direction, keyName, rest;
            // A word left in rest means the line is too long, and it is refused. A missing key
            // passes this test and is reported below as an unknown key.
            words >> ms >> direction >> keyName >> rest;
            char* end = nullptr;
            const unsigned long milliseconds = std::strtoul(ms.c_str(), &end, 10);
            if (ms.empty() || *end != '\0' || (direction != "down" && direction != "up") ||
                !rest.empty()) {
                return fail("expected 'at MS down KEY' or 'at MS up KEY'");
            }
            auto key = scriptKeyNamed(keyName);
            if (!key) {
                return fail("unknown key '" + keyName + "'");
            }
            // Entries keep the order of the script and are not sorted by time. "at 250 down Left"
            // is stored as 250, true and the bytes of Left.
            script.timedKeys.push_back(
                {static_cast<uint32_t>(milliseconds), direction == "down", *key});
            continue;
        }
        return fail("unknown command '" + command + "'");
    }
    return script;
}

}  // namespace machine
