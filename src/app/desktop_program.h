// What the player's command and the window's program both do before a run.
#pragma once

#include <optional>
#include <string>

#include "app/command_line.h"

namespace app {

// First thing a desktop program does: a write to a closed pipe or past the
// file-size limit fails from then on and is reported, instead of killing the
// program with its terminal unrestored; the end signals are held
// (end_signals.h); then the command line, as readCommandLine gives it.
std::optional<CommandLine> startDesktopProgram(int argc, const char* const* argv, int& status);

// The files the command line names made absolute, then into the game
// directory (game_directory.h, with the data installed at `installedData`
// from the program's own directory) and its files made ready
// (gameFilesReady). False, once said why, when the game cannot start;
// `status` then says how the program ends.
bool enterGame(CommandLine& line, const std::string& installedData, int& status);

}  // namespace app
