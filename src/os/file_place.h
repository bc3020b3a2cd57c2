// Clearing a file's place of what keeps the file from being read and
// written whole, for the files a program keeps for itself.
#pragma once

#include <optional>
#include <string>

namespace os {

// When what stands at `path` is not a regular file that can be read (a
// directory, a pipe, a device node, an unreadable file, or a link to any of
// these or to nothing): a directory is moved aside under a new name beside
// it, anything else removed (a link, not what it leads to). Returns what
// was done, as "a directory, moved aside to record.new.aside-Ab12Cd", or
// nothing when the place was free or held a readable regular file.
std::optional<std::string> clearFilePlace(const char* path);

}  // namespace os
