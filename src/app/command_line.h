// The options of the port's own hosts. The game itself takes no arguments.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "machine/machine.h"

namespace app {

struct CommandLine {
    bool headless = false;
    bool sound = true;
    bool keepRunning = false;
    bool verbose = false;
    std::string scriptFile;
    std::string shotsDirectory;
    std::string consoleFile;
    std::string audioFile;
    std::string traceFile;  // empty: no play trace
    std::string recordFile;
    std::string replayFile;
    std::string configFile;  // empty: the usual settings file
    bool autopilot = false;
    std::string dataDirectory;  // empty: the game directory's own data
    std::optional<machine::TimeOfDay> startTime;
    bool help = false;
    bool version = false;
};

// A flag sets its member to `setTo`; an option with a value keeps it in its
// member, all but the start time as they are. `inPage`: the page takes it.
struct Option {
    const char* name;
    const char* value;  // null for a flag
    const char* help;
    bool CommandLine::*flag;
    bool setTo;
    std::string CommandLine::*text;
    bool inPage;
};

// Which program reads the options: the page takes only those that make
// sense there (no settings file, recorder, data directory or window keys).
enum class Program { Desktop, Page };

// Every option, in the order the help lists them.
std::span<const Option> commandLineOptions();

// Nothing when the arguments make no sense; `error` then says why in one line.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error,
                                            Program program = Program::Desktop);

// The command line of a run; nothing when it asks for none (--help,
// --version, printed here) or makes no sense (said on the error stream),
// and `status` then says how the program ends.
std::optional<CommandLine> readCommandLine(int argc, const char* const* argv, int& status,
                                           Program program = Program::Desktop);

std::optional<machine::TimeOfDay> parseTimeOfDay(const std::string& text);

// The files and directories named relative to the current directory, named
// from the root instead, so that they still mean the same after a move.
void makePathsAbsolute(CommandLine& line);

// The synopsis, shown with every error.
extern const char* const kUsage;
const char* usage(Program program);
// The synopsis and one line for each option the program takes.
std::string helpText(Program program = Program::Desktop);
// "kestrovane " and the version number.
std::string versionText();

}  // namespace app
