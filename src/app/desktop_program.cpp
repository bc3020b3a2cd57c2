/*
 * Holds the two steps before a run: startDesktopProgram settles the signals and reads the command
 * line, then enterGame moves to the game directory and checks the files.
 */
#include "app/desktop_program.h"

#include <csignal>
#include <iostream>

#include "app/end_signals.h"
#include "app/game_directory.h"
#include "app/run_game.h"

namespace app {

std::optional<CommandLine> startDesktopProgram(int argc, const char* const* argv, int& status) {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    holdEndSignals();
    return readCommandLine(argc, argv, status);
}

bool enterGame(CommandLine& line, const std::string& installedData, int& status) {
    // Must come before the move below, or relative names would point into the game directory.
    makePathsAbsolute(line);
    std::string error;
    if (!enterGameDirectory(line.dataDirectory, installedData, error)) {
        std::cerr << "kestrovane: " << error << "\n";
        status = 1;
        return false;
    }
    if (!gameFilesReady()) {
        status = 2;
        return false;
    }
    return true;
}

}  // namespace app
