// Any words as the command line: the parser must end, give a reason
// whenever it refuses, never accept a start time that is no time of day, and
// never let a headless run go without a script or the autopilot (--help and
// --version start no run, so they may go with anything).
//
// Input: the arguments after the program's name, each ended by a zero byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

bool isTimeOfDay(const machine::TimeOfDay& time) {
    return time.hours < 24 && time.minutes < 60 && time.seconds < 60 && time.hundredths < 100;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"kestrovane"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    std::vector<const char*> argv;
    for (const std::string& w : words) {
        argv.push_back(w.c_str());
    }

    std::string error;
    const auto line = app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
    if (!line && error.empty()) {
        std::abort();
    }
    if (line && line->startTime && !isTimeOfDay(*line->startTime)) {
        std::abort();
    }
    const bool runs = line && !line->help && !line->version;
    if (runs && line->headless && line->scriptFile.empty() && !line->autopilot) {
        std::abort();
    }
    return 0;
}
