// The window's program: a run in the game's window, or a headless one when
// it is started with --headless.
#include <iostream>
#include <optional>

#include "app/desktop_program.h"
#include "app/end_signals.h"
#include "app/failure_report.h"
#include "app/run_game.h"
#include "host/sdl/window_options.h"

namespace {

int runWindow(const app::CommandLine& line) {
    host::WindowOptions asked;
    asked.sound = line.sound;
    asked.keepRunning = line.keepRunning;
    asked.verbose = line.verbose;
    host::WindowOptions options = host::playerWindowOptions(asked, line.configFile);
    if (!line.replayFile.empty()) {
        options.replay = app::readScript(line.replayFile);
        if (!options.replay) {
            return 2;
        }
    }
    // Taken once, so the recorder and the run are given the same starting time.
    const machine::TimeOfDay start = app::realTimeStart(line);
    // Declared outside the host's block because the options carry a bare pointer to it: it must
    // outlive the host built from them.
    std::optional<host::InputRecorder> recorder;
    if (!line.recordFile.empty()) {
        recorder.emplace(line.recordFile, start);
        if (!recorder->ok()) {
            std::cerr << "kestrovane: cannot write " << line.recordFile << "\n";
            return app::kOutputFailed;
        }
        options.recorder = &*recorder;
    }
    bool written = true;
    int status = 0;
    {
        // The inner block destroys the host before the recorder is finished below, while `status`
        // and `written` outlive it.
        auto host = host::makeWindowHost(options);
        status = app::runWatched(*host, line, start, written);
    }
    if (recorder && !recorder->finish()) {
        written = false;  // the recorder has said so
    }
    // A failed write shows only in a run that otherwise succeeded: status 0 with `written` false
    // gives kOutputFailed, while status 2 stays 2.
    return app::reportStop(status == 0 && !written ? app::kOutputFailed : status);
}

int play(int argc, char** argv) {
    int status = 0;
    auto line = app::startDesktopProgram(argc, argv, status);
    // The order matters: without a command line the test stops before `*line` is read, and
    // `status` is what the start-up left there.
    if (!line || !app::enterGame(*line, KESTROVANE_INSTALLED_DATA, status)) {
        return status;
    }
    return line->headless ? app::runHeadless(*line, app::hostItself) : runWindow(*line);
}

}  // namespace

int main(int argc, char** argv) {
    return app::exitStatus(app::reportingFailures([&] { return play(argc, argv); }));
}
