#include "shell/score_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "state/game_state.h"

namespace shell {

using state::game;

namespace {

constexpr const char* kHighScoreFile = "score.dat";
constexpr const char* kHighNameFile = "name.dat";

}  // namespace

void readHighScoreFiles() {
    game.highScore = 0;
    if (std::FILE* file = std::fopen(kHighScoreFile, "r")) {
        long value = 0;
        if (std::fscanf(file, "%ld", &value) == 1) {
            // A number beyond the signed 32-bit range stands at its limit.
            game.highScore = static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
        }
        std::fclose(file);
    }
    game.storedHighScore = game.highScore;

    std::memset(game.storedHighName, 0, sizeof game.storedHighName);
    if (std::FILE* file = std::fopen(kHighNameFile, "r")) {
        // At most 13 characters: a longer word is cut, never overruns the field.
        if (std::fscanf(file, "%13s", game.storedHighName) != 1) {
            game.storedHighName[0] = '\0';
        }
        std::fclose(file);
    } else {
        std::strcpy(game.storedHighName, "xxxxxxxxx");
    }
}

const char* highScoreHolder() {
    return game.highScore > game.storedHighScore ? game.playerName : game.storedHighName;
}

void writeHighScoreFiles() {
    // A file that cannot be opened is skipped: nothing is written through it.
    if (std::FILE* file = std::fopen(kHighScoreFile, "w")) {
        std::fprintf(file, "%ld", static_cast<long>(game.highScore));
        std::fclose(file);
    }
    if (std::FILE* file = std::fopen(kHighNameFile, "w")) {
        std::fprintf(file, "%s", highScoreHolder());
        std::fclose(file);
    }
}

}  // namespace shell
