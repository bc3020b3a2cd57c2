/*
 * Runs one game from its checks to its exit status. runHeadless reads the script, builds the host
 * and passes it to runWatched, which wraps it in the play trace and the autopilot as asked and
 * starts the game on the outermost layer. The game's status and the success of its output files
 * travel separately and are joined only at the end.
 */
#include "app/run_game.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/end_signals.h"
#include "autopilot/autopilot.h"
#include "host/common/local_time.h"
#include "host/headless/headless_host.h"
#include "shell/game_files.h"
#include "shell/program_flow.h"
#include "shell/shared_record.h"
#include "trace/play_trace.h"

namespace app {

namespace {

int runGame(machine::Host& host, machine::TimeOfDay start, shell::GameKind kind) {
    machine::powerOn(host, start);
    // Only after power-on, because the signal handler turns a signal into an end request to the
    // machine.
    deliverEndSignals();
    try {
        return shell::runProgram(kind);
    } catch (const machine::RunEnded& ended) {
        return ended.status;
    }
}

}  // namespace

// Said once the host has given the terminal back, so that it stands on a
// line of its own.
int reportStop(int status) {
    // Status 130, for example, is reported as signal 2.
    if (status > 128) {
        std::cerr << "kestrovane: stopped by signal " << status - 128 << "\n";
    }
    return status;
}

bool gameFilesReady() {
    shell::settleInterruptedRecord();
    return shell::checkGameFiles();
}

machine::TimeOfDay realTimeStart(const CommandLine& line) {
    const bool repeatable = !line.recordFile.empty() || !line.replayFile.empty();
    return line.startTime.value_or(repeatable ? kHeadlessStart : host::localTimeOfDay());
}

int runWatched(machine::Host& host, const CommandLine& line, machine::TimeOfDay start,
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
    // Declared after the trace, so it is destroyed before the trace it was built on.
    std::optional<autopilot::Autopilot> player;
    if (line.autopilot) {
        player.emplace(*outer);
        outer = &*player;
    }
    const int status = runGame(
        *outer, start, line.autopilot ? shell::GameKind::Demonstration : shell::GameKind::Played);
    // The trace is finished however the run ended, even by a signal. A failure here changes only
    // `written`, not the status.
    if (playTrace && !playTrace->finish()) {
        std::cerr << "kestrovane: cannot write " << line.traceFile << "\n";
        written = false;
    }
    return status;
}

std::optional<host::InputScript> readScript(const std::string& path) {
    if (path.empty()) {
        return host::InputScript{};
    }
    std::error_code unreadable;  // left to the read below to report
    // Opening a directory as a file can succeed on Linux and fail only on reading, so it is told
    // apart beforehand.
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
    auto script = host::parseInputScript(text.str(), error);
    if (!script) {
        std::cerr << "kestrovane: " << path << ": " << error << "\n";
    }
    return script;
}

machine::Host& hostItself(machine::Host& host) {
    return host;
}

int runHeadless(const CommandLine& line, const HostAround& around) {
    auto script = readScript(line.scriptFile);
    if (!script) {
        return 2;
    }
    host::HeadlessOptions options{*script, line.shotsDirectory, line.consoleFile, line.audioFile,
                                  line.sound};
    options.skipIdleWaits = true;
    host::HeadlessHost host(std::move(options));
    bool written = true;
    const int status =
        runWatched(around(host), line, line.startTime.value_or(kHeadlessStart), written);
    // finish() stands first so that it runs even when the trace has already failed.
    written = host.finish() && written;
    // Failed output turns only a status of 0 into kOutputFailed; a run stopped with 130 keeps 130.
    return reportStop(status == 0 && !written ? kOutputFailed : status);
}

}  // namespace app
