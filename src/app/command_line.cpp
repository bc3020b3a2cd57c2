/*
 * Turns the arguments of a run into a CommandLine, or into a reason why they make no sense. One
 * table drives both the parser and the option list of the help, while the two synopses are written
 * out by hand. readCommandLine is the outer step: it calls parseCommandLine, prints what the
 * outcome calls for and hands back only a line that asks for a run. Parsing stores each value
 * through its row's member pointer and weighs the options against each other only after the last
 * argument.
 */
#include "app/command_line.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "host/headless/quoted_text.h"

namespace app {

namespace {

// A row with a null value name has a flag member; a row with a value name has a text member, or
// neither for the start time. The parser takes any row with neither member for a start time, so a
// new kind of value needs a branch of its own there. A new row reaches the parser and the help at
// once, but the synopses below must be edited by hand.
constexpr Option kOptions[] = {
    {"--no-sound", nullptr, "play without sound", &CommandLine::sound, false, nullptr, true},
    {"--keep-running", nullptr, "keep playing while the window is not in front",
     &CommandLine::keepRunning, true, nullptr, false},
    {"--verbose", nullptr, "say at the end how often the window's sound ran dry",
     &CommandLine::verbose, true, nullptr, false},
    {"--record", "FILE", "write the player's input down as a script", nullptr, false,
     &CommandLine::recordFile, false},
    {"--replay", "FILE", "play a script in the window instead of the player", nullptr, false,
     &CommandLine::replayFile, true},
    {"--config", "FILE", "the settings file to use (written first if missing)", nullptr, false,
     &CommandLine::configFile, false},
    {"--headless", nullptr, "run without a window, as fast as it can", &CommandLine::headless, true,
     nullptr, true},
    {"--script", "FILE", "what the player types and presses (headless)", nullptr, false,
     &CommandLine::scriptFile, true},
    {"--shots", "DIR", "a PNG of the screen at each wait (headless)", nullptr, false,
     &CommandLine::shotsDirectory, true},
    {"--console", "FILE", "the last text screen and its colours (headless)", nullptr, false,
     &CommandLine::consoleFile, true},
    {"--audio", "FILE.wav", "everything the sound card played (headless)", nullptr, false,
     &CommandLine::audioFile, true},
    {"--trace", "FILE", "the play trace, one JSON object a line", nullptr, false,
     &CommandLine::traceFile, true},
    {"--autopilot", nullptr, "let the autopilot play, through the keyboard",
     &CommandLine::autopilot, true, nullptr, true},
    {"--data", "DIR", "play with the pictures and sounds in DIR, as they are", nullptr, false,
     &CommandLine::dataDirectory, false},
    {"--start-time", "HH:MM:SS.hh", "start time: noon, or now in a plain window run", nullptr,
     false, nullptr, true},
    {"--help", nullptr, "show this and stop", &CommandLine::help, true, nullptr, true},
    {"--version", nullptr, "show the version and stop", &CommandLine::version, true, nullptr, true},
};

}  // namespace

std::span<const Option> commandLineOptions() {
    return kOptions;
}

namespace {

// The match is exact, so neither a shortened name nor "--trace=FILE" is found. The pointer leads
// into the static table and stays valid for the whole run.
const Option* optionNamed(const std::string& name) {
    for (const Option& option : kOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

const char* const kUsage =
    "usage: kestrovane [--no-sound] [--keep-running] [--verbose] [--trace FILE]\n"
    "                  [--autopilot] [--record FILE | --replay FILE] [--data DIR]\n"
    "                  [--start-time HH:MM:SS.hh] [--config FILE]\n"
    "       kestrovane --headless (--script FILE | --autopilot) [--shots DIR]\n"
    "                  [--console FILE] [--audio FILE.wav] [--trace FILE]\n"
    "                  [--data DIR] [--start-time HH:MM:SS.hh] [--no-sound]\n";

const char* const kPageUsage =
    "usage: kestrovane [--no-sound] [--trace FILE] [--autopilot | --replay FILE]\n"
    "                  [--start-time HH:MM:SS.hh]\n"
    "       kestrovane --headless (--script FILE | --autopilot) [--shots DIR]\n"
    "                  [--console FILE] [--audio FILE.wav] [--trace FILE]\n"
    "                  [--start-time HH:MM:SS.hh] [--no-sound]\n"
    "in the page's address, one argument an item: ?--autopilot&--trace&play.jsonl\n";

const char* usage(Program program) {
    return program == Program::Page ? kPageUsage : kUsage;
}

std::string helpText(Program program) {
    std::string text = usage(program);
    text += "\noptions:\n";
    for (const Option& option : kOptions) {
        if (program == Program::Page && !option.inPage) {
            continue;
        }
        std::string named = option.name;
        if (option.value != nullptr) {
            named = named + " " + option.value;
        }
        // snprintf cuts a line that does not fit, its newline included, so a much longer help text
        // needs a larger buffer. Names are padded to 26 columns; "--start-time HH:MM:SS.hh" takes
        // 24 of them.
        char line[160];
        std::snprintf(line, sizeof line, "  %-26s %s\n", named.c_str(), option.help);
        text += line;
    }
    return text;
}

std::string versionText() {
    return std::string("kestrovane ") + KESTROVANE_VERSION;
}

void makePathsAbsolute(CommandLine& line) {
    for (std::string* path : {&line.scriptFile, &line.shotsDirectory, &line.consoleFile,
                              &line.audioFile, &line.traceFile, &line.recordFile, &line.replayFile,
                              &line.dataDirectory, &line.configFile}) {
        // An empty path means that the option was not given, and it must stay empty for the later
        // tests to see that.
        if (!path->empty()) {
            *path = std::filesystem::absolute(*path).string();
        }
    }
}

namespace {

// Exactly two decimal digits, nothing else: no sign, no blank.
std::optional<uint8_t> twoDigits(const std::string& text, size_t at) {
    // The length is tested first, so neither index can run past the text. The casts are needed
    // because isdigit is undefined for a negative char.
    if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
        return std::nullopt;
    }
    return static_cast<uint8_t>((text[at] - '0') * 10 + (text[at + 1] - '0'));
}

}  // namespace

// "09:30:05.25" gives 9, 30, 5 and 25; "09:30:05" gives the same with 0 hundredths; "9:30:05"
// fails on its length and "24:00:00" on its hour. The length is tested before the separators, so
// the fixed positions 2, 5 and 8 exist when they are read.
std::optional<machine::TimeOfDay> parseTimeOfDay(const std::string& text) {
    // HH:MM:SS or HH:MM:SS.hh
    if ((text.size() != 8 && text.size() != 11) || text[2] != ':' || text[5] != ':' ||
        (text.size() == 11 && text[8] != '.')) {
        return std::nullopt;
    }
    const auto h = twoDigits(text, 0), m = twoDigits(text, 3), s = twoDigits(text, 6);
    const auto hh = text.size() == 11 ? twoDigits(text, 9) : std::optional<uint8_t>(0);
    // The hundredths need no upper limit, since two digits cannot pass 99. The empty results are
    // tested before any of them is dereferenced.
    if (!h || !m || !s || !hh || *h > 23 || *m > 59 || *s > 59) {
        return std::nullopt;
    }
    return machine::TimeOfDay{*h, *m, *s, *hh};
}

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error,
                                            Program program) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Only the lookup sees the long name for -h; messages quote the name as it was typed.
        const Option* option = optionNamed(name == "-h" ? "--help" : name);
        if (option == nullptr) {
            error = "unknown option " + host::quotedText(name);
            return std::nullopt;
        }
        if (program == Program::Page && !option->inPage) {
            error = name + " is not available in the page";
            return std::nullopt;
        }
        std::string text;
        if (option->value != nullptr) {
            if (i + 1 >= argc) {
                error = name + " needs " + option->value;
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like: "--trace --verbose" traces to a
            // file called "--verbose". Moving i on keeps the value from being read as an option.
            text = argv[++i];
            // An empty name would look the same as an option never given. An empty start time gets
            // past this test and is refused by parseTimeOfDay instead.
            if (option->text != nullptr && text.empty()) {
                error = name + " needs " + option->value + ", not an empty name";
                return std::nullopt;
            }
        }
        // An option given twice keeps its last value, as "--trace a --trace b" leaves b.
        if (option->flag != nullptr) {
            line.*option->flag = option->setTo;
        } else if (option->text != nullptr) {
            line.*option->text = text;
        } else {
            line.startTime = parseTimeOfDay(text);
            if (!line.startTime) {
                error = name + " wants HH:MM:SS.hh, not " + host::quotedText(text);
                return std::nullopt;
            }
        }
    }
    // Help and version skip the checks on combinations below, but not those in the loop: "--help
    // --bogus" is still an error.
    if (line.help || line.version) {
        return line;
    }
    // --trace, --data, --start-time, --no-sound and --autopilot stand in neither this group nor
    // the window's, so they go with both kinds of run.
    const bool headlessOnly = !line.scriptFile.empty() || !line.shotsDirectory.empty() ||
                              !line.consoleFile.empty() || !line.audioFile.empty();
    if (!line.headless && headlessOnly) {
        error = "--script, --shots, --console and --audio need --headless";
        return std::nullopt;
    }
    const bool windowOnly = line.keepRunning || line.verbose || !line.recordFile.empty() ||
                            !line.replayFile.empty() || !line.configFile.empty();
    if (line.headless && windowOnly) {
        error =
            "--keep-running, --verbose, --record, --replay and --config are for the window, "
            "not --headless";
        return std::nullopt;
    }
    if (!line.recordFile.empty() && (!line.replayFile.empty() || line.autopilot)) {
        error = "--record writes down the player's input, so not with --replay or --autopilot";
        return std::nullopt;
    }
    // Without a window there is no player at the keys, so the input has to come from one of these
    // two. Giving both is accepted.
    if (line.headless && line.scriptFile.empty() && !line.autopilot) {
        error = "--headless needs --script FILE or --autopilot";
        return std::nullopt;
    }
    return line;
}

std::optional<CommandLine> readCommandLine(int argc, const char* const* argv, int& status,
                                           Program program) {
    std::string error;
    auto line = parseCommandLine(argc, argv, error, program);
    // Help and version end with 0 and a bad command line with 2, though the caller gets nothing in
    // all three cases. When both help and version are asked for, only the help is shown.
    status = 0;
    if (!line) {
        std::cerr << "kestrovane: " << error << "\n" << usage(program);
        status = 2;
    } else if (line->help) {
        std::cout << helpText(program);
    } else if (line->version) {
        std::cout << versionText() << "\n";
    } else {
        return line;
    }
    return std::nullopt;
}

}  // namespace app
