/*
 * Writes samples and silence through host::WavWriter, reads the finished file back and compares
 * header fields and samples at fixed offsets. The sample rate is handed over at finish, which also
 * reports whether writing worked, so the tests read the file after that call.
 */
#include "host/headless/wav_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Walks from the last byte down, so the first byte ends up lowest: ED 2A gives 0x2AED, or 10989.
// Nothing is sign-extended, so a sample of -1 reads as 0xFFFF.
uint32_t little(const std::vector<uint8_t>& bytes, size_t offset, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) {
        v = (v << 8) | bytes[offset + i];
    }
    return v;
}

std::string scratchPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (name + std::to_string(getpid()) + ".wav"))
        .string();
}

// The file's bytes; the file goes.
std::vector<uint8_t> takeBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    {
        // The inner scope closes the stream before the file is removed.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(path);
    return bytes;
}

TEST(WavWriterTest, WritesSixteenBitMonoPcm) {
    const std::string path = scratchPath("wav_writer_test_");
    host::WavWriter wav(path);
    const int16_t first[] = {0, 1};
    wav.append(first, 2);
    // Silence of no length must add nothing: the -1 at offset 48 follows directly on the 1 at
    // offset 46.
    wav.appendSilence(0);
    const int16_t rest[] = {-1, 32767, -32768};
    wav.append(rest, 3);
    ASSERT_TRUE(wav.finish(10989));
    const std::vector<uint8_t> bytes = takeBytes(path);

    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(little(bytes, 4, 4), 36u + 10u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(little(bytes, 16, 4), 16u);
    EXPECT_EQ(little(bytes, 20, 2), 1u);  // PCM
    EXPECT_EQ(little(bytes, 22, 2), 1u);  // mono
    EXPECT_EQ(little(bytes, 24, 4), 10989u);
    // Bytes per second: one channel of two-byte samples at the given rate.
    EXPECT_EQ(little(bytes, 28, 4), 2u * 10989u);
    EXPECT_EQ(little(bytes, 32, 2), 2u);
    EXPECT_EQ(little(bytes, 34, 2), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(little(bytes, 40, 4), 10u);
    EXPECT_EQ(little(bytes, 44, 2), 0u);
    EXPECT_EQ(little(bytes, 46, 2), 1u);
    EXPECT_EQ(little(bytes, 48, 2), 0xFFFFu);
    EXPECT_EQ(little(bytes, 50, 2), 0x7FFFu);
    EXPECT_EQ(little(bytes, 52, 2), 0x8000u);
}

TEST(WavWriterTest, ReportsAFileThatCannotBeWritten) {
    // The parent directory is missing, so the file cannot be created. Appending must still be
    // possible; the failure is expected from finish.
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "no-such-directory" / "out.wav";
    host::WavWriter wav(missing.string());
    const int16_t one[] = {1};
    wav.append(one, 1);
    EXPECT_FALSE(wav.finish(10989));
}

TEST(WavWriterTest, SilenceLongerThanAChunkIsWrittenWhole) {
    const std::string path = scratchPath("wav_writer_silence_");
    host::WavWriter wav(path);
    wav.appendSilence(10000);
    const int16_t last[] = {7};
    wav.append(last, 1);
    ASSERT_TRUE(wav.finish(8000));
    const std::vector<uint8_t> bytes = takeBytes(path);
    ASSERT_EQ(bytes.size(), 44u + 20002u);
    EXPECT_EQ(little(bytes, 40, 4), 20002u);
    // The last silent sample, with the 7 right behind it. Silence written too short or too long
    // would move the 7 away from offset 20000.
    EXPECT_EQ(little(bytes, 44 + 19998, 2), 0u);
    EXPECT_EQ(little(bytes, 44 + 20000, 2), 7u);
}

}  // namespace
