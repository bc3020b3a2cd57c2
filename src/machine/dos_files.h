// The game's files, opened by their bare names in the current directory (the
// data files perhaps in a directory of their own): reading that never
// blocks, and replacing a file's content at once.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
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

// A file's new content, flushed to the disk in a temporary file beside the
// file it is to replace, and not yet in its place. `target` is the file
// itself, a symbolic link followed to the file it names, so that the link
// stays a link.
struct PreparedFile {
    std::string target;
    std::string temporary;
};

// Writes the temporary file with exactly `size` bytes and the permissions
// the old file has (those of a new file when there is none). A file that
// may not be written to, or a directory in its place, is refused. On
// failure nothing is left behind and `reason` says why, in words like "Is
// a directory".
std::optional<PreparedFile> prepareFile(const char* fileName, const char* bytes, size_t size,
                                        std::string& reason);
// Renames the temporary file over the target: the old content or the new,
// never a part, whenever a kill comes. On failure the temporary file is
// removed and `reason` says why.
bool putInPlace(const PreparedFile& prepared, std::string& reason);
// Removes the temporary file of a replacement that is not to happen.
void discard(const PreparedFile& prepared);

// prepareFile and putInPlace in one.
bool replaceFile(const char* fileName, const char* bytes, size_t size, std::string& reason);

// The file a chain of symbolic links ends at, or `fileName` itself.
std::string followLinks(const char* fileName);

// Removes the temporary files a replacement of `fileName` left when it was
// killed before its end.
void removeLeftoverTemporaries(const char* fileName);

}  // namespace machine
