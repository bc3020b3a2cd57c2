// Reading a file that never waits on what stands in its place.
#pragma once

#include <cstdio>
#include <string>

namespace os {

// Opens an existing regular file for buffered binary reading. A directory,
// a FIFO or a device in its place is refused without waiting on it. On
// failure returns null and sets `reason` to why, in words like "Is a
// directory".
std::FILE* openRegularFile(const char* path, std::string& reason);

}  // namespace os
