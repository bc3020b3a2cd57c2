// Any bytes as the two score files, or nothing, a directory or a FIFO in
// their place: reading must end, keep the name inside its field, and what
// is written back must read back as the same record.
//
// Input: one byte of kinds (bits 0-1 for "score.dat", bits 2-3 for
// "name.dat"), one byte giving the length of score.dat's content, that
// content, then name.dat's content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_files.h"
#include "shell/score_files.h"
#include "state/game_state.h"

using state::game;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfiles::runInScratchDirectory("score_files_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto scoreKind = static_cast<fuzzfiles::Kind>(data[0] & 3);
    const auto nameKind = static_cast<fuzzfiles::Kind>(data[0] >> 2 & 3);
    const size_t scoreSize = std::min<size_t>(data[1], size - 2);
    const uint8_t* scoreBytes = data + 2;
    const uint8_t* nameBytes = scoreBytes + scoreSize;
    const size_t nameSize = size - 2 - scoreSize;
    fuzzfiles::place("score.dat", scoreKind, scoreBytes, scoreSize, scoreSize);
    fuzzfiles::place("name.dat", nameKind, nameBytes, nameSize, nameSize);

    state::resetGameState();
    shell::readHighScoreFiles();
    if (std::memchr(game.storedHighName, '\0', sizeof game.storedHighName) == nullptr) {
        std::abort();  // the name ran past its field
    }
    const int32_t score = game.highScore;
    const std::string name = game.storedHighName;

    shell::writeHighScoreFiles();
    shell::readHighScoreFiles();
    if (game.highScore != score || name != game.storedHighName) {
        std::abort();  // the record did not survive the round trip
    }
    return 0;
}
