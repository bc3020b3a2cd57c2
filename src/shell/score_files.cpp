#include "shell/score_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "machine/dos_files.h"
#include "shell/pending_record.h"
#include "state/game_state.h"

namespace shell {

using state::game;

namespace {

// Only a regular file is read: anything else in its place counts as missing.
std::FILE* openScoreFile(const char* fileName) {
    std::string reason;
    return machine::openRegularFile(fileName, reason);
}

}  // namespace

void readHighScoreFiles() {
    game.highScore = 0;
    if (std::FILE* file = openScoreFile(kHighScoreFile)) {
        // 64 bits wherever `long` has only 32, so that the clamp sees the number.
        long long value = 0;
        if (std::fscanf(file, "%lld", &value) == 1) {
            // A number beyond the signed 32-bit range stands at its limit.
            game.highScore =
                static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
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
    std::string failure;
    // A record that cannot be written does not stop the game; the player is
    // told, and the old record stays whole.
    if (!writeRecordPair({score, state::highScoreHolder()}, failure)) {
        std::cerr << "warning: score file " << failure << "\n";
    }
}

}  // namespace shell
