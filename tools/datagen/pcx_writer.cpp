/*
 * Codes each picture row on its own into runs, between a fixed header and the palette.
 */
#include "pcx_writer.h"

#include "little_endian.h"
#include "machine/machine.h"

namespace datagen {
namespace {

// A count byte has its top two bits set, which leaves six bits for the run length.
constexpr int kMaxRun = 63;
constexpr uint8_t kRunFlag = 0xC0;

std::vector<uint8_t> header() {
    std::vector<uint8_t> h(128, 0);
    h[0] = 10;  // manufacturer
    h[1] = 5;   // version
    h[2] = 1;   // run-length coding
    h[3] = 8;   // bits per pixel
    // The header stores the last column and row, 319 and 199, and not the size.
    put16(h, 8, kImageWidth - 1);
    put16(h, 10, kImageHeight - 1);
    put16(h, 12, 320);  // horizontal resolution
    put16(h, 14, 200);
    h[65] = 1;  // planes
    put16(h, 66, kImageWidth);
    put16(h, 68, 1);  // colour palette
    return h;
}

}  // namespace

std::vector<uint8_t> encodePcx(const Image& image) {
    std::vector<uint8_t> out = header();
    for (int y = 0; y < kImageHeight; ++y) {
        const uint8_t* row = &image.pixels[static_cast<size_t>(y) * kImageWidth];
        int x = 0;
        while (x < kImageWidth) {
            const uint8_t value = row[x];
            int run = 1;
            // The width test ends a run at the row's edge, even if the next row starts with the
            // same colour.
            while (x + run < kImageWidth && run < kMaxRun && row[x + run] == value) {
                ++run;
            }
            // A lone value of 0xC0 or more would read as a count, so it gets a run of 1: index 200
            // is written as 0xC1, 0xC8.
            if (run > 1 || value >= kRunFlag) {
                out.push_back(static_cast<uint8_t>(kRunFlag + run));
            }
            out.push_back(value);
            x += run;
        }
    }
    out.push_back(12);
    for (const Rgb& c : image.palette) {
        out.push_back(machine::dacToEightBits(c.r));
        out.push_back(machine::dacToEightBits(c.g));
        out.push_back(machine::dacToEightBits(c.b));
    }
    return out;
}

}  // namespace datagen
