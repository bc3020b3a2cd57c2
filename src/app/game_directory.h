// Where the game runs. It opens its data and score files by their bare names,
// so the current directory must hold both.
#pragma once

#include <string>

namespace app {

// Stays in the current directory when it holds the game's data, as
// ./play.sh and the tests arrange. Otherwise, when the data is installed
// beside the program (`../share/kestrovane` from its binary), copies what
// is new of it into the player's game directory ($XDG_DATA_HOME/kestrovane,
// else ~/.local/share/kestrovane), where the score files are kept, and
// moves there. False, with `error` set, when that directory cannot be used.
bool enterGameDirectory(std::string& error);

}  // namespace app
