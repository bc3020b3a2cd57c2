/*
 * Checks a sound file's header and reads its fields out of the raw block. checkSoundHeader has to
 * pass first: its size test keeps the fixed offsets inside the block, and the functions after it
 * do not repeat it.
 */
#include "sound/sound_header.h"

#include <algorithm>
#include <iterator>

namespace sound {
namespace {

constexpr size_t kSignatureOffsets[] = {0, 7, 12};
constexpr uint8_t kSignatureBytes[] = {0x44, 0x57, 0x44};
constexpr size_t kMajorVersionOffset = 24;
constexpr size_t kMinorVersionOffset = 25;
constexpr size_t kRateOffset = 32;
constexpr size_t kLengthOffset = 38;
constexpr size_t kSampleOffsetOffset = 46;

// Low byte first, whatever the host's byte order or the block's alignment: 0xED, 0x2A gives 0x2AED
// = 10989.
uint16_t little16(const uint8_t* block, size_t offset) {
    return static_cast<uint16_t>(block[offset] | (block[offset + 1] << 8));
}

}  // namespace

uint16_t checkSoundHeader(const uint8_t* block, size_t size) {
    if (block == nullptr || size < kSoundHeaderBytes) {
        return kNotASoundFile;
    }
    for (size_t i = 0; i < std::size(kSignatureOffsets); ++i) {
        if (block[kSignatureOffsets[i]] != kSignatureBytes[i]) {
            return kNotASoundFile;
        }
    }
    if (block[kMajorVersionOffset] != 1 || block[kMinorVersionOffset] != 0) {
        return kWrongVersion;
    }
    return kHeaderValid;
}

uint16_t soundFileRate(const uint8_t* block) {
    return little16(block, kRateOffset);
}

uint16_t soundFileLength(const uint8_t* block) {
    return little16(block, kLengthOffset);
}

SoundSamples soundSamplesInBlock(const uint8_t* block, size_t size) {
    const size_t offset = little16(block, kSampleOffsetOffset);
    const size_t length = soundFileLength(block);
    if (offset >= size) {
        return {nullptr, 0};
    }
    // The test above keeps this subtraction from wrapping. With offset 100, length 900 and size
    // 600, 500 samples are left.
    return {reinterpret_cast<const int8_t*>(block + offset),
            static_cast<uint16_t>(std::min(length, size - offset))};
}

}  // namespace sound
