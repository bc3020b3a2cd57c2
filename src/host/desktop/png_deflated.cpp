/*
 * Builds the compressed stream in memory first, so a compression failure returns before the file
 * is touched.
 */
#include "host/desktop/png_deflated.h"

#include <zlib.h>

#include <vector>

#include "host/headless/byte_file.h"
#include "host/headless/png_writer.h"

namespace host {

bool writeDeflatedPng(const std::string& path, int width, int height, const uint8_t* rgb) {
    if (width <= 0 || height <= 0 || rgb == nullptr) {
        return false;
    }
    const std::vector<uint8_t> raw = pngScanLines(width, height, rgb);
    // The bound covers the worst case. compress2 then sets `size` to the bytes used, and the
    // buffer must be cut to that or stale bytes would follow the stream.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> stream(size);
    if (compress2(stream.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return false;
    }
    stream.resize(size);
    return writeByteFile(path, pngFile(width, height, stream));
}

}  // namespace host
