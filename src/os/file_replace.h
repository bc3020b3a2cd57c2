// Replacing a file's content at once: the old content or the new, never a
// part, whenever a kill comes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace os {

// What every temporary file's name begins with, beside the file it is to
// replace: a name no player would choose, so that a start removes only
// what a kill left of a replacement.
inline constexpr char kTemporaryMarker[] = ".kestrovane-tmp-";

// A file's new content, flushed to the disk in a temporary file beside the
// file it is to replace, and not yet in its place. `target` is the file
// itself, a symbolic link followed to the regular file it names, so that
// the link stays a link.
struct PreparedFile {
    std::string target;
    std::string temporary;
};

// Writes the temporary file with exactly `size` bytes and the permissions
// the old file has (those of a new file when there is none). A file that
// may not be written to, a directory in its place, and a link to anything
// but a regular file or to nothing are refused. On failure nothing is left
// behind and `reason` says why, in words like "Is a directory".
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

// Removes the temporary files that replacements killed before their end
// left beside `fileName` (where its links lead): those named with the
// marker and six letters or digits, and nothing else.
void removeLeftoverTemporaries(const char* fileName);

}  // namespace os
