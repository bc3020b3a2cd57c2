// Small sound files in far blocks, for the kit and slot tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "machine/machine.h"
#include "support/sound_files.h"

namespace soundtest {

struct FarBlockFree {
    void operator()(uint8_t* block) const { machine::farFree(block); }
};
using FarBlock = std::unique_ptr<uint8_t, FarBlockFree>;

// A far block of exactly the bytes' size, holding them.
inline FarBlock farBlockOf(const std::vector<uint8_t>& bytes) {
    FarBlock block(static_cast<uint8_t*>(machine::farAlloc(bytes.size())));
    std::copy(bytes.begin(), bytes.end(), block.get());
    return block;
}

inline FarBlock soundBlock(const SoundFileContent& content) {
    return farBlockOf(soundFileBytes(content));
}

}  // namespace soundtest
