// Starts the chosen host, runs one game on the emulated machine, and ends in
// good order however the run ends. Built twice: the player's command, which
// runs headless itself and hands a window run to the window's program, and
// that program (KESTROVANE_WINDOW_PROGRAM), which runs both.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/command_line.h"
#include "app/end_signals.h"
#include "app/game_directory.h"
#include "app/window_program.h"
#include "autopilot/autopilot.h"
#include "host/headless/headless_host.h"
#ifdef KESTROVANE_WINDOW_PROGRAM
#include "host/window/window_host.h"
#include "host/window/window_place.h"
#endif
#include "machine/machine.h"
#include "shell/game_files.h"
#include "shell/pending_record.h"
#include "shell/program_flow.h"
#include "trace/play_trace.h"

namespace {

int runGame(machine::Host& host, machine::TimeOfDay start) {
    machine::powerOn(host, start);
    app::deliverEndSignals();
    try {
        return shell::runProgram();
    } catch (const machine::RunEnded& ended) {
        return ended.status;
    }
}

// Said once the host has given the terminal back, so that it stands on a
// line of its own.
int reportStop(int status) {
    if (status > 128) {
        std::cerr << "kestrovane: stopped by signal " << status - 128 << "\n";
    }
    return status;
}

constexpr int kOutputFailed = 2;
constexpr machine::TimeOfDay kHeadlessStart{12, 0, 0, 0};

// The game on `host`, watched by the play trace and played by the autopilot
// when the command line asks for them; `written` turns false when the trace
// could not be written.
int runWatched(machine::Host& host, const app::CommandLine& line, machine::TimeOfDay start,
               bool& written) {
    std::optional<trace::PlayTrace> playTrace;
    machine::Host* outer = &host;
    if (!line.traceFile.empty()) {
        playTrace.emplace(*outer, line.traceFile);
        if (!playTrace->ok()) {
            std::cerr << "kestrovane: cannot write " << line.traceFile << "\n";
            written = false;
            return kOutputFailed;
        }
        outer = &*playTrace;
    }
    std::optional<autopilot::Autopilot> player;
    if (line.autopilot) {
        player.emplace(*outer);
        outer = &*player;
    }
    const int status = runGame(*outer, start);
    if (playTrace && !playTrace->finish()) {
        std::cerr << "kestrovane: cannot write " << line.traceFile << "\n";
        written = false;
    }
    return status;
}

std::optional<machine::InputScript> readScript(const std::string& path) {
    if (path.empty()) {
        return machine::InputScript{};
    }
    std::error_code unreadable;  // left to the read below to report
    if (std::filesystem::is_directory(path, unreadable)) {
        std::cerr << "kestrovane: the script '" << path << "' is a directory\n";
        return std::nullopt;
    }
    std::ifstream file(path);
    if (!file) {
        std::cerr << "kestrovane: cannot read the script '" << path << "'\n";
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto script = machine::parseInputScript(text.str(), error);
    if (!script) {
        std::cerr << "kestrovane: " << path << ": " << error << "\n";
    }
    return script;
}

int runHeadless(const app::CommandLine& line) {
    auto script = readScript(line.scriptFile);
    if (!script) {
        return 2;
    }
    machine::HeadlessOptions options{*script, line.shotsDirectory, line.consoleFile, line.audioFile,
                                     line.sound};
    options.skipIdleWaits = true;
    machine::HeadlessHost host(std::move(options));
    bool written = true;
    const int status = runWatched(host, line, line.startTime.value_or(kHeadlessStart), written);
    written = host.finish() && written;
    return reportStop(status == 0 && !written ? kOutputFailed : status);
}

#ifdef KESTROVANE_WINDOW_PROGRAM
// A run that is recorded or replayed starts at the same time of day as a
// headless one, so that the game's waits on the clock fall the same way.
int runWindow(const app::CommandLine& line) {
    machine::WindowOptions options;
    options.sound = line.sound;
    options.settings = machine::loadSettings(
        line.configFile.empty() ? machine::defaultSettingsPath() : line.configFile);
    options.keepRunning = line.keepRunning || options.settings.keepRunning;
    options.verbose = line.verbose;
    options.placeFile = machine::windowPlacePath();
    options.textInWindow = machine::noTerminalToTypeIn();
    const bool repeatable = !line.recordFile.empty() || !line.replayFile.empty();
    const machine::TimeOfDay start =
        line.startTime.value_or(repeatable ? kHeadlessStart : machine::localTimeOfDay());
    if (!line.replayFile.empty()) {
        options.replay = readScript(line.replayFile);
        if (!options.replay) {
            return 2;
        }
    }
    std::optional<machine::InputRecorder> recorder;
    if (!line.recordFile.empty()) {
        recorder.emplace(line.recordFile, start);
        if (!recorder->ok()) {
            std::cerr << "kestrovane: cannot write " << line.recordFile << "\n";
            return kOutputFailed;
        }
        options.recorder = &*recorder;
    }
    bool written = true;
    int status = 0;
    {
        auto host = machine::makeWindowHost(options);
        status = runWatched(*host, line, start, written);
    }
    if (recorder && !recorder->finish()) {
        written = false;  // the recorder has said so
    }
    return reportStop(status == 0 && !written ? kOutputFailed : status);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto line = app::parseCommandLine(argc, argv, error);
    if (!line) {
        std::cerr << "kestrovane: " << error << "\n" << app::kUsage;
        return 2;
    }
    if (line->help) {
        std::cout << app::helpText();
        return 0;
    }
    if (line->version) {
        std::cout << app::versionText() << "\n";
        return 0;
    }
    // A write past the file-size limit then fails and is reported, instead
    // of killing the game with its terminal unrestored.
    std::signal(SIGXFSZ, SIG_IGN);
    app::holdEndSignals();
#ifndef KESTROVANE_WINDOW_PROGRAM
    // Held across the exec, so that a signal meanwhile still ends the run.
    if (!line->headless) {
        app::execWindowProgram(argv);
        return app::exitStatus(1);
    }
#endif
    app::makePathsAbsolute(*line);
    if (!app::enterGameDirectory(line->dataDirectory, error)) {
        std::cerr << "kestrovane: " << error << "\n";
        return app::exitStatus(1);
    }
    // A record that a kill cut short is made whole before anything reads it.
    shell::settleInterruptedRecord();
    // Before the title screen, and before the terminal is touched.
    if (!shell::checkGameFiles()) {
        return app::exitStatus(2);
    }
#ifdef KESTROVANE_WINDOW_PROGRAM
    return app::exitStatus(line->headless ? runHeadless(*line) : runWindow(*line));
#else
    return app::exitStatus(runHeadless(*line));
#endif
}
