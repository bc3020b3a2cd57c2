/*
 * Sets up and tears down what a graphics test runs on: a powered machine with its random numbers
 * reset, and optionally a temporary working directory.
 */
#include "gfx_test_support.h"

#include <cstdlib>

#include "gfx/video.h"
#include "machine/machine.h"
#include "state/random_numbers.h"

namespace gfxtest {

PoweredMachine::PoweredMachine() {
    machine::powerOn(host, {12, 0, 0, 0});
    state::resetRandomNumbers();
}

PoweredMachine::~PoweredMachine() {
    gfx::freeBackBuffer();
}

InScratchDirectory::InScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gfx_test_XXXXXX").string();
    scratch_ = mkdtemp(pattern.data());
    std::filesystem::current_path(scratch_);
}

InScratchDirectory::~InScratchDirectory() {
    // The working directory must be left before it is deleted.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(scratch_);
}

}  // namespace gfxtest
