// The game's files, opened by their bare names in the current directory (the
// data files perhaps in a directory of their own), read without blocking.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace machine {

// The game's data files (pictures, sounds), named in `fileNames`, are read
// from `directory` from now on; every other file stays in the current
// directory. An empty directory puts them back there too.
void readDataFilesFrom(const std::string& directory, const std::vector<std::string>& fileNames);
// Where the data files are read from: "" for the current directory.
const std::string& dataFilesDirectory();

// os::openRegularFile for one of the game's files, where it is read from.
std::FILE* openRegularFile(const char* fileName, std::string& reason);

}  // namespace machine
