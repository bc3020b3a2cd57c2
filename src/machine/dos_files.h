// The game's files, opened by their bare names in the current directory (the
// data files perhaps in a directory of their own): reading that never
// blocks, and replacing a file's content at once.
#pragma once

#include <cstddef>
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

// Opens an existing regular file for buffered binary reading. A directory,
// a FIFO or a device in its place is refused without waiting on it. On
// failure returns null and sets `reason` to why, in words like "Is a
// directory".
std::FILE* openRegularFile(const char* fileName, std::string& reason);

// Gives the file exactly `size` bytes of new content, or leaves it as it
// was: the bytes go to a temporary file beside it, are flushed to the disk
// and renamed over it, so a full disk or a kill at any moment leaves the old
// content or the new one, never a part. The file keeps its permissions, and
// one that may not be written to is refused. On failure the temporary file
// is removed, the old file kept, and `reason` says why.
bool replaceFile(const char* fileName, const char* bytes, size_t size, std::string& reason);

}  // namespace machine
