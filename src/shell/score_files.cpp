#include "shell/score_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "machine/dos_files.h"
#include "state/game_state.h"

namespace shell {

using state::game;

namespace {

constexpr const char* kHighScoreFile = "score.dat";
constexpr const char* kHighNameFile = "name.dat";

// Only a regular file is read: anything else in its place counts as missing.
std::FILE* openScoreFile(const char* fileName) {
    std::string reason;
    return machine::openRegularFile(fileName, reason);
}

// A file that cannot be written does not stop the game; the player is told,
// and the old file keeps the old record.
void writeScoreFile(const char* fileName, const char* text) {
    std::string reason;
    if (!machine::replaceFile(fileName, text, std::strlen(text), reason)) {
        std::cerr << "warning: score file " << fileName << " not written (" << reason
                  << "); it is left as it was\n";
    }
}

}  // namespace

void readHighScoreFiles() {
    game.highScore = 0;
    if (std::FILE* file = openScoreFile(kHighScoreFile)) {
        long value = 0;
        if (std::fscanf(file, "%ld", &value) == 1) {
            // A number beyond the signed 32-bit range stands at its limit.
            game.highScore = static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
        }
        std::fclose(file);
    }
    game.storedHighScore = game.highScore;

    std::memset(game.storedHighName, 0, sizeof game.storedHighName);
    if (std::FILE* file = openScoreFile(kHighNameFile)) {
        // At most 13 characters: a longer word is cut, never overruns the field.
        if (std::fscanf(file, "%13s", game.storedHighName) != 1) {
            game.storedHighName[0] = '\0';
        }
        std::fclose(file);
    } else {
        std::strcpy(game.storedHighName, "xxxxxxxxx");
    }
}

void writeHighScoreFiles() {
    char score[12];  // "%ld" of any signed 32-bit value, and its terminator
    std::snprintf(score, sizeof score, "%ld", static_cast<long>(game.highScore));
    writeScoreFile(kHighScoreFile, score);
    writeScoreFile(kHighNameFile, state::highScoreHolder());
}

}  // namespace shell
