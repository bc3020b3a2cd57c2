#include "app/command_line.h"

#include <cstdio>

namespace app {

const char* const kUsage =
    "usage: kestrovane [--no-sound] [--trace FILE] [--autopilot]\n"
    "       kestrovane --headless (--script FILE | --autopilot) [--shots DIR]\n"
    "                  [--console FILE] [--audio FILE.wav] [--trace FILE]\n"
    "                  [--start-time HH:MM:SS.hh] [--no-sound]\n";

std::optional<machine::TimeOfDay> parseTimeOfDay(const std::string& text) {
    unsigned h, m, s, hh;
    char end;
    if (std::sscanf(text.c_str(), "%2u:%2u:%2u.%2u%c", &h, &m, &s, &hh, &end) != 4 || h > 23 ||
        m > 59 || s > 59 || hh > 99) {
        return std::nullopt;
    }
    return machine::TimeOfDay{static_cast<uint8_t>(h), static_cast<uint8_t>(m),
                              static_cast<uint8_t>(s), static_cast<uint8_t>(hh)};
}

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string text;
        if (option == "--headless") {
            line.headless = true;
        } else if (option == "--no-sound") {
            line.sound = false;
        } else if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--script") {
            if (!value(line.scriptFile))
                return std::nullopt;
        } else if (option == "--shots") {
            if (!value(line.shotsDirectory))
                return std::nullopt;
        } else if (option == "--console") {
            if (!value(line.consoleFile))
                return std::nullopt;
        } else if (option == "--audio") {
            if (!value(line.audioFile))
                return std::nullopt;
        } else if (option == "--trace") {
            if (!value(line.traceFile))
                return std::nullopt;
        } else if (option == "--autopilot") {
            line.autopilot = true;
        } else if (option == "--start-time") {
            if (!value(text))
                return std::nullopt;
            line.startTime = parseTimeOfDay(text);
            if (!line.startTime) {
                error = "--start-time wants HH:MM:SS.hh, not '" + text + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + option + "'";
            return std::nullopt;
        }
    }
    const bool headlessOnly = !line.scriptFile.empty() || !line.shotsDirectory.empty() ||
                              !line.consoleFile.empty() || !line.audioFile.empty() ||
                              line.startTime.has_value();
    if (!line.headless && headlessOnly) {
        error = "--script, --shots, --console, --audio and --start-time need --headless";
        return std::nullopt;
    }
    if (line.headless && line.scriptFile.empty() && !line.autopilot) {
        error = "--headless needs --script FILE or --autopilot";
        return std::nullopt;
    }
    return line;
}

}  // namespace app
