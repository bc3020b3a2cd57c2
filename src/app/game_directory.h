// Where the game runs. It opens its data and score files by their bare names,
// so the current directory must hold the score files, and the data files
// unless they are read from a directory of their own.
#pragma once

#include <string>

namespace app {

// With `dataDirectory`, the data files are read from there as they are and
// the game plays in the player's game directory ($XDG_DATA_HOME/kestrovane,
// else ~/.local/share/kestrovane), where the score files are kept.
// Otherwise it stays in the current directory when that holds the game's
// data, as the tests arrange. Otherwise, when the data is installed at
// `installedData` from the program's own directory, it refreshes the game
// directory's copy and moves there. False, with `error` set, when the game
// directory cannot be used.
bool enterGameDirectory(const std::string& dataDirectory, const std::string& installedData,
                        std::string& error);

}  // namespace app
