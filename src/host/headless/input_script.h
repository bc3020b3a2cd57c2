// The headless host's script: what the player types and presses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The bytes a key sends when pressed; its release sends each with bit 7
// set after the same prefix.
struct ScriptKey {
    std::vector<uint8_t> press;
    std::vector<uint8_t> release;
};

// At `milliseconds` and `microseconds` (0-999) more of virtual time.
struct TimedKey {
    uint32_t milliseconds;
    bool down;
    ScriptKey key;
    uint32_t microseconds = 0;
};

// A key that reaches the game after played frame N - 1's updates and before
// frame N's, N counting the played frames of the whole run from 1.
struct FrameKey {
    uint32_t frame;
    bool down;
    ScriptKey key;
};

struct InputScript {
    std::optional<std::string> name;
    std::vector<ScriptKey> waitKeys;  // pressed one per wait, in order
    std::vector<TimedKey> timedKeys;
    std::vector<FrameKey> frameKeys;   // in script order
    std::vector<uint32_t> frameShots;  // a picture right after these frames' present
};

std::optional<ScriptKey> scriptKeyNamed(const std::string& name);

// A named key's press or release, for writing scripts.
struct ScriptKeyEvent {
    std::string name;
    bool down;
};
// Which named key's press or release `bytes` are, if any.
std::optional<ScriptKeyEvent> scriptKeyEventOf(const std::vector<uint8_t>& bytes);

// Parses the script text; on an error returns nothing and sets `error` to a
// message naming the line.
std::optional<InputScript> parseInputScript(const std::string& text, std::string& error);

}  // namespace host
