// The files the game ships with, checked before the game takes the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace shell {

constexpr size_t kPictureFileCount = 13;
extern const char* const kPictureFiles[kPictureFileCount];

// Every file the game reads and never writes, pictures then sounds, each
// once: what an installation copies, and what --data names.
std::vector<std::string> gameDataFileNames();

// Looks where the data files are read from (machine::readDataFilesFrom). Without every picture the
// game cannot be played: false, after saying on the error stream which are missing or unreadable,
// where they were looked for and what makes them. A damaged picture is only shown as it decodes,
// and a sound file that cannot be loaded only plays as silence; their warnings are said here, one
// line a file.
bool checkGameFiles();

}  // namespace shell
