// Writes the fuzzers' seed corpora: a few small valid pictures and sound
// files, and a few that break the rules the readers must survive.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "support/picture_files.h"
#include "support/sound_files.h"

namespace {

namespace fs = std::filesystem;

gfxtest::Palette greyPalette() {
    gfxtest::Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = static_cast<uint8_t>(i / 3);
    }
    return palette;
}

void writePictures(const fs::path& directory) {
    const gfxtest::Palette palette = greyPalette();
    std::vector<uint8_t> flat(64000, 7);
    std::vector<uint8_t> bands(64000);
    for (size_t i = 0; i < bands.size(); ++i) {
        bands[i] = static_cast<uint8_t>((i / 320) * 13 % 256);  // literals above 191 too
    }
    std::vector<uint8_t> truncated = gfxtest::wellFormedPicture(bands, palette);
    truncated.resize(truncated.size() / 3);
    gfxtest::writeFile((directory / "flat.afg").string(),
                       gfxtest::wellFormedPicture(flat, palette));
    gfxtest::writeFile((directory / "bands.afg").string(),
                       gfxtest::wellFormedPicture(bands, palette));
    gfxtest::writeFile((directory / "truncated.afg").string(), truncated);
}

void writeSounds(const fs::path& directory) {
    std::vector<int8_t> ramp, square;
    for (int i = 0; i < 32; ++i) {
        ramp.push_back(static_cast<int8_t>(i * 8 - 128));
        square.push_back(static_cast<int8_t>(i % 8 < 4 ? 100 : -100));
    }
    gfxtest::writeFile((directory / "ramp.dwd").string(),
                       soundtest::soundFileBytes({.samples = ramp}));
    gfxtest::writeFile((directory / "square.dwd").string(),
                       soundtest::soundFileBytes({.samples = square}));
    gfxtest::writeFile((directory / "empty.dwd").string(), soundtest::soundFileBytes({}));
    gfxtest::writeFile((directory / "past_end.dwd").string(),
                       soundtest::soundFileBytes({.samples = {1, 2, 3, 4}, .declaredLength = 400}));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_seeds DIRECTORY\n";
        return 2;
    }
    const fs::path root = argv[1];
    fs::create_directories(root / "picture");
    fs::create_directories(root / "sound");
    writePictures(root / "picture");
    writeSounds(root / "sound");
    return 0;
}
