/*
 * Builds a whole PNG in memory and hands it to writeByteFile. The pixels pass through
 * pngScanLines, which adds the filter bytes, then zlibStored, which wraps them without
 * compression, then pngFile, which frames them as chunks. Two checksums are involved: a CRC for
 * each chunk and an Adler-32 over the uncompressed rows. Only writePng checks the dimensions and
 * the pointer; the other two public functions rely on their caller for that.
 */
#include "host/headless/png_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "host/headless/byte_file.h"

namespace host {
namespace {

// Stored deflate blocks carry at most 65,535 bytes each.
constexpr size_t kMaxStoredBlock = 65535;

void putBig32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The CRC-32 of PNG chunks (and of zlib), reflected, polynomial EDB88320h.
uint32_t crc32Of(const uint8_t* bytes, size_t count) {
    // Built once, on the first call; each entry is the effect of shifting one byte through the
    // polynomial.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Reducing at every byte keeps both sums below 65521, so nothing overflows and each fits its half
// of the result. A single byte 1 gives a = 2 and b = 2, so 00020002h.
uint32_t adler32Of(const std::vector<uint8_t>& bytes) {
    constexpr uint32_t kModulus = 65521;
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : bytes) {
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return b << 16 | a;
}

// The chunk's CRC covers its type and body, as they lie in the file.
void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
    // The length counts the body alone, not the type or the CRC: 13 for IHDR and 0 for IEND.
    putBig32(out, static_cast<uint32_t>(body.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBig32(out, crc32Of(out.data() + typeAt, out.size() - typeAt));
}

std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
    // The zlib header; read as one big-endian number it must divide by 31, and 7801h is 31 * 991.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // The body runs at least once, so that empty input still gets the final block a deflate stream
    // needs.
    do {
        const size_t len = std::min(kMaxStoredBlock, raw.size() - pos);
        const bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and its complement go low byte first: 5 is sent as 05 00 FA FF. 70,000 bytes
        // make blocks of 65,535 and 4,465.
        z.push_back(static_cast<uint8_t>(len));
        z.push_back(static_cast<uint8_t>(len >> 8));
        z.push_back(static_cast<uint8_t>(~len));
        z.push_back(static_cast<uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    // The checksum is big-endian, unlike the block lengths.
    putBig32(z, adler32Of(raw));
    return z;
}

}  // namespace

std::vector<uint8_t> pngScanLines(int width, int height, const uint8_t* rgb) {
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter type: none
        const uint8_t* row = rgb + rowBytes * static_cast<size_t>(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    return raw;
}

std::vector<uint8_t> pngFile(int width, int height, const std::vector<uint8_t>& zlibStream) {
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", zlibStream);
    putChunk(file, "IEND", {});
    return file;
}

bool writePng(const std::string& path, int width, int height, const uint8_t* rgb) {
    if (width <= 0 || height <= 0 || rgb == nullptr) {
        return false;
    }
    return writeByteFile(path,
                         pngFile(width, height, zlibStored(pngScanLines(width, height, rgb))));
}

}  // namespace host
