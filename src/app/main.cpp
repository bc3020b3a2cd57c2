// Starts the chosen host, runs one game on the emulated machine, and ends in
// good order however the run ends.
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/end_signals.h"
#include "app/game_directory.h"
#include "app/run_game.h"
#include "host/headless/png_writer.h"
#include "host/window/window_host.h"
#include "machine/machine.h"
#include "shell/game_files.h"

namespace {

// A run that is recorded or replayed starts at the same time of day as a
// headless one, so that the game's waits on the clock fall the same way.
int runWindow(const app::CommandLine& line) {
    using app::kHeadlessStart, app::kOutputFailed, app::readScript, app::reportStop;
    machine::WindowOptions options;
    options.sound = line.sound;
    options.keepRunning = line.keepRunning;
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
        status = app::runWatched(*host, line, start, written);
    }
    if (recorder && !recorder->finish()) {
        std::cerr << "kestrovane: cannot write " << line.recordFile << "\n";
        written = false;
    }
    return reportStop(status == 0 && !written ? kOutputFailed : status);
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
    app::makePathsAbsolute(*line);
    if (!app::enterGameDirectory(error)) {
        std::cerr << "kestrovane: " << error << "\n";
        return app::exitStatus(1);
    }
    // Before the title screen, and before the terminal is touched.
    if (!shell::checkGameFiles()) {
        return app::exitStatus(2);
    }
    return app::exitStatus(
        line->headless ? runHeadless(*line, machine::writePng,
                                     [](machine::Host& host) -> machine::Host& { return host; })
                       : runWindow(*line));
}
