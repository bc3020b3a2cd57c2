// The game's files, opened by their bare names in the current directory:
// reading that never blocks, and replacing a file's content at once.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace machine {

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
