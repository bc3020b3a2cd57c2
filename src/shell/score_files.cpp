#include "shell/score_files.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "shell/shared_record.h"
#include "shell/stored_record.h"
#include "state/game_state.h"

namespace shell {

using state::game;

void readHighScoreFiles() {
    const ScoreRecord stored = readStoredRecord();
    game.highScore = stored.score;
    game.storedHighScore = stored.score;
    std::memset(game.storedHighName, 0, sizeof game.storedHighName);
    stored.name.copy(game.storedHighName, sizeof game.storedHighName - 1);
}

void writeHighScoreFiles() {
    char score[12];  // "%ld" of any signed 32-bit value, and its terminator
    std::snprintf(score, sizeof score, "%ld", static_cast<long>(game.highScore));
    std::string failure;
    // A record that cannot be written does not stop the game; the player is
    // told, and the old record stays whole.
    if (!keepBestRecord({score, state::highScoreHolder()}, game.highScore,
                        {game.storedHighScore, game.storedHighName}, failure)) {
        std::cerr << "warning: score file " << failure << "\n";
    }
}

}  // namespace shell
