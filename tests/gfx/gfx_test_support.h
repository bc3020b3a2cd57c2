// What the graphics tests share: a freshly powered machine per test, a
// scratch directory to run in, and a small writer of picture files.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "support/picture_files.h"

namespace gfxtest {

class PoweredMachine : public testing::Test {
  protected:
    PoweredMachine();
    ~PoweredMachine() override;

    host::HeadlessHost host;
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

}  // namespace gfxtest
