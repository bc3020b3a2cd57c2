// Sound files for tests and fuzz seeds, in the layout the kit reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace soundtest {

struct SoundFileContent {
    std::vector<int8_t> samples;
    uint16_t rate = 10989;
    uint16_t sampleOffset = 48;
    std::optional<uint16_t> declaredLength = std::nullopt;  // the samples' count unless set
};

// The bytes of a valid file: header, then the samples at their offset.
inline std::vector<uint8_t> soundFileBytes(const SoundFileContent& content) {
    std::vector<uint8_t> bytes(content.sampleOffset + content.samples.size(), 0);
    auto put16 = [&bytes](size_t offset, uint16_t v) {
        bytes[offset] = static_cast<uint8_t>(v);
        bytes[offset + 1] = static_cast<uint8_t>(v >> 8);
    };
    bytes[0] = 0x44;
    bytes[7] = 0x57;
    bytes[12] = 0x44;
    bytes[24] = 1;
    bytes[25] = 0;
    put16(32, content.rate);
    put16(36, 128);
    put16(38, content.declaredLength.value_or(static_cast<uint16_t>(content.samples.size())));
    put16(46, content.sampleOffset);
    for (size_t i = 0; i < content.samples.size(); ++i) {
        bytes[content.sampleOffset + i] = static_cast<uint8_t>(content.samples[i]);
    }
    return bytes;
}

}  // namespace soundtest
