// The installed game's copies of its data in the player's game directory.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// The record, in the player's game directory, of what the installed game
// copied there: a line of a file's name and the fingerprint of its content.
constexpr char kCopiedDataRecord[] = "copied-data.txt";

// Copies the game's data files, by name and nothing else, from `installed`
// into `gameDirectory`: a file that is missing there, or one whose installed
// version changed since it was last copied while the copy is still as it was
// copied. A file the player put in a copy's place is left as it is, and all
// such are named in one line on the error stream.
bool refreshGameData(const std::filesystem::path& installed,
                     const std::filesystem::path& gameDirectory, std::string& error);

}  // namespace app
