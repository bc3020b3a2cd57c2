/*
 * Packs samples behind a fixed 48-byte header and refuses input that would push the file past
 * 65535 bytes before building anything.
 */
#include "dwd_writer.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "little_endian.h"

namespace datagen {
namespace {

constexpr size_t kHeaderSize = 48;
// The game sizes each sound block with a 16-bit count.
constexpr size_t kMaxFileSize = 65535;

}  // namespace

std::vector<uint8_t> encodeDwd(const std::vector<int8_t>& samples, uint16_t rate) {
    if (kHeaderSize + samples.size() > kMaxFileSize) {
        throw std::length_error("sound too long for a 16-bit block");
    }
    int peak = 0;
    for (int8_t s : samples) {
        // Widening to int lets a sample of -128 give a peak of 128, which an int8_t cannot hold.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    std::vector<uint8_t> out(kHeaderSize, 0);
    out[0] = 0x44;
    out[7] = 0x57;
    out[12] = 0x44;
    out[24] = 1;  // version 1.0
    out[25] = 0;
    put16(out, 32, rate);
    put16(out, 36, static_cast<uint16_t>(peak));
    // The cast keeps the full count, since the check above caps it at 65535 - 48 = 65487.
    put16(out, 38, static_cast<uint16_t>(samples.size()));
    put16(out, 46, kHeaderSize);
    for (int8_t s : samples) {
        out.push_back(static_cast<uint8_t>(s));
    }
    return out;
}

}  // namespace datagen
