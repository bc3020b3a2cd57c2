// Any text as a headless script: the parser must end, every key it accepts
// must send at least one byte, and an error must name its line in short,
// printable text that is safe to show on a terminal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/headless/input_script.h"

namespace {

constexpr size_t kLongestError = 200;

void checkError(const std::string& error) {
    if (error.rfind("script line ", 0) != 0 || error.size() > kLongestError) {
        std::abort();
    }
    for (const char c : error) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = host::parseInputScript(text, error);
    if (!script) {
        checkError(error);
        return 0;
    }
    for (const host::ScriptKey& key : script->waitKeys) {
        if (key.press.empty()) {
            std::abort();
        }
    }
    for (const host::TimedKey& timed : script->timedKeys) {
        if (timed.key.press.empty()) {
            std::abort();
        }
    }
    return 0;
}
