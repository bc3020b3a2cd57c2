// The play bench in a scratch copy of the game's data, so that the rounds
// can load their own pictures and sheets.
#pragma once

#include <filesystem>

#include "play/play_bench.h"

namespace roundtest {

class RoundBench : public playtest::PlayBench {
  protected:
    RoundBench();
    ~RoundBench() override;

    // Runs frames of a round as its driver does, counting its round frames.
    void runRoundFrames(const play::Round& round, int count);

  private:
    std::filesystem::path previous_;
    std::filesystem::path scratch_;
};

}  // namespace roundtest
