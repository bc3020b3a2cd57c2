/*
 * Replaces the file's content with the given bytes.
 */
#include "host/headless/byte_file.h"

#include <cstdio>

namespace host {

bool writeByteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first, so it happens even after a short write.
    return std::fclose(file) == 0 && written;
}

}  // namespace host
