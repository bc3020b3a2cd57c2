// Where the player's files go, by the desktop's conventions.
#pragma once

#include <filesystem>

namespace machine {

// The directory that the environment variable `variable` names, or when it
// is unset, empty or not from the root `underHome` below $HOME.
std::filesystem::path userDirectory(const char* variable, const std::filesystem::path& underHome);

}  // namespace machine
