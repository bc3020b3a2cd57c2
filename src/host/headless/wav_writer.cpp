#include "host/headless/wav_writer.h"

#include <cstdio>

#include "host/headless/byte_file.h"

namespace machine {
namespace {

constexpr uint32_t kFormatChunkBytes = 16;
constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBytesPerSample = 2;

void putLittle16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void putLittle32(std::vector<uint8_t>& out, uint32_t v) {
    putLittle16(out, static_cast<uint16_t>(v));
    putLittle16(out, static_cast<uint16_t>(v >> 16));
}

void putTag(std::vector<uint8_t>& out, const char tag[4]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, uint32_t rate) {
    // The chunk sizes are 32-bit; longer recordings cannot be described.
    const uint64_t dataBytes = static_cast<uint64_t>(samples.size()) * kBytesPerSample;
    if (dataBytes > 0xFFFFFFFFull - 36) {
        return false;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + static_cast<size_t>(dataBytes));
    putTag(bytes, "RIFF");
    putLittle32(bytes, static_cast<uint32_t>(36 + dataBytes));
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putLittle32(bytes, kFormatChunkBytes);
    putLittle16(bytes, kPcmFormat);
    putLittle16(bytes, kChannels);
    putLittle32(bytes, rate);
    putLittle32(bytes, rate * kChannels * kBytesPerSample);
    putLittle16(bytes, kChannels * kBytesPerSample);
    putLittle16(bytes, 8 * kBytesPerSample);
    putTag(bytes, "data");
    putLittle32(bytes, static_cast<uint32_t>(dataBytes));
    for (int16_t sample : samples) {
        putLittle16(bytes, static_cast<uint16_t>(sample));
    }

    return writeByteFile(path, bytes);
}

}  // namespace machine
