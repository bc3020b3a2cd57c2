// Where the player's files go, by the desktop's conventions.
#pragma once

#include <filesystem>

namespace os {

// The directory that the environment variable `variable` names, or when it
// is unset, empty or not from the root `underHome` below the home directory.
std::filesystem::path userDirectory(const char* variable, const std::filesystem::path& underHome);

// $HOME when it is set from the root, else the current directory: the one
// fallback every user directory shares.
std::filesystem::path homeDirectory();

}  // namespace os
