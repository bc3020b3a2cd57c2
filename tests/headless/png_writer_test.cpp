/*
 * Sends generated RGB pixels through host::writePng into a temporary file, then takes the file
 * apart again to prove the pixels survive. writtenPng returns the file's bytes and deletes the
 * file, readChunks splits them and checks the CRCs, and the test inflates the image data with zlib
 * and compares it row by row with its source.
 */
#include "host/headless/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Most significant byte first, as PNG stores its integers: 00 00 01 40 gives 320. The caller must
// make sure that four bytes exist at the offset.
uint32_t big32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> body;
};

// The file's chunks, each checked against its CRC.
std::vector<Chunk> readChunks(const std::vector<uint8_t>& file) {
    std::vector<Chunk> chunks;
    // Starts past the 8-byte signature. Length, type and CRC take 12 bytes, so a chunk with an
    // empty body still fits the condition.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = big32(file, at);
        EXPECT_LE(at + 12 + length, file.size());
        const uint8_t* typed = file.data() + at + 4;
        // The CRC covers type and body but not the length field, and is stored right behind the
        // body.
        EXPECT_EQ(crc32_z(0, typed, 4 + length), big32(file, at + 8 + length));
        chunks.push_back(
            {std::string(typed, typed + 4), std::vector<uint8_t>(typed + 4, typed + 4 + length)});
        at += 12 + length;
    }
    return chunks;
}

std::vector<uint8_t> writtenPng(int width, int height, const std::vector<uint8_t>& rgb) {
    // The process id keeps test processes running side by side off each other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("png_writer_test_" + std::to_string(getpid()) + ".png"))
                                 .string();
    EXPECT_TRUE(host::writePng(path, width, height, rgb.data()));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// A screen's worth takes several stored blocks; a single pixel takes one.
TEST(PngWriterTest, ChunksAndImageDataReadBackWithTheirChecksums) {
    for (const auto& [width, height] : {std::pair{320, 200}, std::pair{1, 1}}) {
        std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3));
        for (size_t i = 0; i < rgb.size(); ++i) {
            // 960 is the wide picture's row size. Each of its rows starts 65 higher than the last,
            // modulo 256, so no two of the 200 rows are alike and a swapped row would show.
            rgb[i] = static_cast<uint8_t>(i * 7 + i / 960);
        }
        const std::vector<uint8_t> file = writtenPng(width, height, rgb);
        ASSERT_GE(file.size(), 8u);
        EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 8),
                  (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        const std::vector<Chunk> chunks = readChunks(file);
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(big32(chunks[0].body, 0), static_cast<uint32_t>(width));
        EXPECT_EQ(big32(chunks[0].body, 4), static_cast<uint32_t>(height));
        EXPECT_EQ(chunks[2].type, "IEND");
        ASSERT_EQ(chunks[1].type, "IDAT");

        // Every row: filter type 0, then the row's bytes. zlib checks the Adler sum.
        const size_t rowBytes = static_cast<size_t>(width) * 3;
        // One byte more than expected, so that surplus image data would raise rawSize instead of
        // just filling the buffer.
        std::vector<uint8_t> raw((rowBytes + 1) * static_cast<size_t>(height) + 1);
        uLongf rawSize = raw.size();
        ASSERT_EQ(uncompress(raw.data(), &rawSize, chunks[1].body.data(), chunks[1].body.size()),
                  Z_OK);
        ASSERT_EQ(rawSize, raw.size() - 1);
        for (int y = 0; y < height; ++y) {
            const auto row = raw.begin() + static_cast<std::ptrdiff_t>(y * (rowBytes + 1));
            EXPECT_EQ(*row, 0);
            EXPECT_TRUE(std::equal(row + 1, row + 1 + static_cast<std::ptrdiff_t>(rowBytes),
                                   rgb.begin() + static_cast<std::ptrdiff_t>(y * rowBytes)))
                << "row " << y;
        }
    }
}

}  // namespace
