// Starts the chosen host, runs one game on the emulated machine, and ends in
// good order however the run ends. Built twice: the player's command, which
// runs headless itself and hands a window run to the window's program, and
// that program (KESTROVANE_WINDOW_PROGRAM), which runs both.
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/end_signals.h"
#include "app/game_directory.h"
#include "app/run_game.h"
#include "app/window_program.h"
#ifdef KESTROVANE_WINDOW_PROGRAM
#include "host/desktop/window_place.h"
#include "host/sdl/window_host.h"
#endif
#include "machine/machine.h"
#include "shell/game_files.h"
#include "shell/shared_record.h"

namespace {

#ifdef KESTROVANE_WINDOW_PROGRAM
// A run that is recorded or replayed starts at the same time of day as a
// headless one, so that the game's waits on the clock fall the same way.
int runWindow(const app::CommandLine& line) {
    using app::kHeadlessStart, app::kOutputFailed, app::readScript, app::reportStop;
    host::WindowOptions options;
    options.sound = line.sound;
    options.settings =
        host::loadSettings(line.configFile.empty() ? host::defaultSettingsPath() : line.configFile);
    options.keepRunning = line.keepRunning || options.settings.keepRunning;
    options.verbose = line.verbose;
    options.placeFile = host::windowPlacePath();
    options.textInWindow = host::noTerminalToTypeIn();
    const bool repeatable = !line.recordFile.empty() || !line.replayFile.empty();
    const machine::TimeOfDay start =
        line.startTime.value_or(repeatable ? kHeadlessStart : host::localTimeOfDay());
    if (!line.replayFile.empty()) {
        options.replay = readScript(line.replayFile);
        if (!options.replay) {
            return 2;
        }
    }
    std::optional<host::InputRecorder> recorder;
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
        auto host = host::makeWindowHost(options);
        status = app::runWatched(*host, line, start, written);
    }
    if (recorder && !recorder->finish()) {
        written = false;  // the recorder has said so
    }
    return reportStop(status == 0 && !written ? kOutputFailed : status);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    auto line = app::readCommandLine(argc, argv, status);
    if (!line) {
        return status;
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
    std::string error;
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
    return app::exitStatus(line->headless ? app::runHeadless(*line, app::hostItself)
                                          : runWindow(*line));
#else
    return app::exitStatus(app::runHeadless(*line, app::hostItself));
#endif
}
