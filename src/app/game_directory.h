// Where the game runs. It opens its data and score files by their bare names,
// so the current directory must hold the score files, and the data files
// unless they are read from a directory of their own.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// The record, in the player's game directory, of what the installed game
// copied there: a line of a file's name and the fingerprint of its content.
constexpr char kCopiedDataRecord[] = "copied-data.txt";

// With `dataDirectory`, the data files are read from there as they are and
// the game plays in the player's game directory ($XDG_DATA_HOME/kestrovane,
// else ~/.local/share/kestrovane), where the score files are kept.
// Otherwise it stays in the current directory when that holds the game's
// data, as the tests arrange. Otherwise, when the data is installed beside
// the program (`../share/kestrovane` from its binary), it refreshes the
// game directory's copy and moves there. False, with `error` set, when the
// game directory cannot be used.
bool enterGameDirectory(const std::string& dataDirectory, std::string& error);

// Copies the game's data files, by name and nothing else, from `installed`
// into `gameDirectory`: a file that is missing there, or one whose installed
// version changed since it was last copied while the copy is still as it was
// copied. A file the player put in a copy's place is left as it is, and all
// such are named in one line on the error stream.
bool refreshGameData(const std::filesystem::path& installed,
                     const std::filesystem::path& gameDirectory, std::string& error);

}  // namespace app
