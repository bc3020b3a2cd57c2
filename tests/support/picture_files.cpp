/*
 * Builds picture files in memory from pixels and a palette, and writes bytes to disk.
 * wellFormedPicture chains the steps, while pictureFile takes any code, so a test can also build a
 * damaged file.
 */
#include "support/picture_files.h"

#include <algorithm>
#include <fstream>

namespace gfxtest {

namespace {

constexpr uint8_t kPaletteMarker = 12;
constexpr size_t kLongestRun = 63;

}  // namespace

std::vector<uint8_t> encodePixels(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> code;
    for (size_t start = 0; start < pixels.size();) {
        size_t length = 1;
        while (start + length < pixels.size() && length < kLongestRun &&
               pixels[start + length] == pixels[start]) {
            ++length;
        }
        // A byte above 192 is a run count, so a single pixel of 192 or more needs a count of its
        // own. Pixels 5, 5, 5, 200 become 195, 5, 193, 200. The longest run gives 192 + 63 = 255,
        // which still fits a byte.
        if (length > 1 || pixels[start] >= 192) {
            code.push_back(static_cast<uint8_t>(192 + length));
        }
        code.push_back(pixels[start]);
        start += length;
    }
    return code;
}

std::vector<uint8_t> pictureFile(const std::vector<uint8_t>& code, const Palette& palette) {
    constexpr size_t kHeaderBytes = 128;
    std::vector<uint8_t> file(kHeaderBytes + code.size() + palette.size(), 0);
    file[0] = 10;  // what a header starts with; the reader never looks
    const auto pixelData = std::copy(code.begin(), code.end(), file.begin() + kHeaderBytes);
    std::copy(palette.begin(), palette.end(), pixelData);
    return file;
}

std::vector<uint8_t> wellFormedPicture(const std::vector<uint8_t>& pixels, const Palette& palette) {
    std::vector<uint8_t> code = encodePixels(pixels);
    // The marker belongs between the code and the palette, so it is added before the file is put
    // together.
    code.push_back(kPaletteMarker);
    return pictureFile(code, palette);
}

void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace gfxtest
