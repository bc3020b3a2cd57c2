// Reading a file that never waits on what stands in its place.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace os {

// Opens an existing regular file for buffered binary reading. A directory,
// a FIFO or a device in its place is refused without waiting on it. On
// failure returns null and sets `reason` to why, in words like "Is a
// directory".
std::FILE* openRegularFile(const char* path, std::string& reason);

// The whole of an existing regular file of at most `limit` bytes, opened as
// openRegularFile does. A longer file is refused unread, so that no file in
// its place makes the reader hold more than that. On failure returns
// nothing and sets `reason`.
std::optional<std::string> readRegularFile(const char* path, size_t limit, std::string& reason);

}  // namespace os
