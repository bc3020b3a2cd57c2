// A fresh machine and game state, run in a scratch copy of the generated
// game data, as the game is run from its own directory.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "machine/machine.h"
#include "state/game_state.h"
#include "state/random_numbers.h"
#include "support/fresh_machine.h"

class InGameDirectory : public FreshMachine {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        directory_ = fs::temp_directory_path() / ("kestrovane-game-" + std::to_string(getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        for (const auto& file : fs::directory_iterator(KESTROVANE_DATA_DIR)) {
            fs::copy_file(file.path(), directory_ / file.path().filename());
        }
        previous_ = fs::current_path();
        fs::current_path(directory_);
        state::resetGameState();
        state::resetRandomNumbers();
    }
    void TearDown() override {
        machine::setFarMemoryLimit(size_t{16} << 20);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }

    // What a picture file costs to read and decode.
    static uint64_t loadCounts(const char* fileName) {
        return machine::kFileOpenCounts +
               std::filesystem::file_size(fileName) * machine::kCountsPerKiBRead / 1024 +
               64000 * machine::kCountsPer1000Pixels / 1000;
    }

    std::filesystem::path directory_, previous_;
};
