// Starts the chosen host, runs one game on the emulated machine, and ends in
// good order however the run ends.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/command_line.h"
#include "host/headless/headless_host.h"
#include "host/window/window_host.h"
#include "machine/machine.h"
#include "shell/program_flow.h"

namespace {

void endOnSignal(int signal) {
    machine::requestEnd(128 + signal);
}

void installSignalHandlers() {
    struct sigaction action = {};
    action.sa_handler = endOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocked read returns to notice the end
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A write past the file-size limit then fails and is reported, instead
    // of killing the game with its terminal unrestored.
    std::signal(SIGXFSZ, SIG_IGN);
}

int runGame(machine::Host& host, machine::TimeOfDay start) {
    machine::powerOn(host, start);
    try {
        return shell::runProgram();
    } catch (const machine::RunEnded& ended) {
        if (ended.status > 128) {
            std::cerr << "kestrovane: stopped by signal " << ended.status - 128 << "\n";
        }
        return ended.status;
    }
}

int runHeadless(const app::CommandLine& line) {
    std::error_code unreadable;  // left to the read below to report
    if (std::filesystem::is_directory(line.scriptFile, unreadable)) {
        std::cerr << "kestrovane: the script '" << line.scriptFile << "' is a directory\n";
        return 2;
    }
    std::ifstream file(line.scriptFile);
    if (!file) {
        std::cerr << "kestrovane: cannot read the script '" << line.scriptFile << "'\n";
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto script = machine::parseInputScript(text.str(), error);
    if (!script) {
        std::cerr << "kestrovane: " << line.scriptFile << ": " << error << "\n";
        return 2;
    }
    machine::HeadlessOptions options{*script, line.shotsDirectory, line.consoleFile, line.audioFile,
                                     line.sound};
    machine::HeadlessHost host(std::move(options));
    const int status = runGame(host, line.startTime.value_or(machine::TimeOfDay{12, 0, 0, 0}));
    const bool written = host.finish();
    return status == 0 && !written ? machine::HeadlessHost::kOutputFailed : status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto line = app::parseCommandLine(argc, argv, error);
    if (!line) {
        std::cerr << "kestrovane: " << error << "\n" << app::kUsage;
        return 2;
    }
    if (line->help) {
        std::cout << app::kUsage;
        return 0;
    }
    installSignalHandlers();
    if (line->headless) {
        return runHeadless(*line);
    }
    auto host = machine::makeWindowHost(machine::WindowOptions{line->sound});
    return runGame(*host, machine::localTimeOfDay());
}
