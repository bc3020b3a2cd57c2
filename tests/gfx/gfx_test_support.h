// What the graphics tests share: a freshly powered machine per test, a
// scratch directory to run in, and a small writer of picture files.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/headless_host.h"

namespace gfxtest {

class PoweredMachine : public testing::Test {
  protected:
    PoweredMachine();
    ~PoweredMachine() override;

    machine::HeadlessHost host;
};

// Runs the test inside a new empty directory, as the game opens every file
// by its bare name.
class InScratchDirectory : public PoweredMachine {
  protected:
    InScratchDirectory();
    ~InScratchDirectory() override;

  private:
    std::filesystem::path previous_;
    std::filesystem::path scratch_;
};

using Palette = std::array<uint8_t, 768>;  // 8-bit components, as stored in the file

// Run-length code for pixels: runs of up to 63, a single value below 192 as
// a literal.
std::vector<uint8_t> encodePixels(const std::vector<uint8_t>& pixels);

// Header, `code` as given, then the palette.
std::vector<uint8_t> pictureFile(const std::vector<uint8_t>& code, const Palette& palette);
// A well-formed file: the coded pixels, the marker 12 and the palette.
std::vector<uint8_t> wellFormedPicture(const std::vector<uint8_t>& pixels, const Palette& palette);

void writeFile(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace gfxtest
