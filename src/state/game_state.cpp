#include "state/game_state.h"

#include <cstring>

namespace state {

GameState game{};
char textBuffer[kTextBufferSize]{};

const char* highScoreHolder() {
    return game.highScore > game.storedHighScore ? game.playerName : game.storedHighName;
}

void resetGameState() {
    // The volatile members rule out plain assignment of the whole record.
    std::memset(&game, 0, sizeof game);
    std::memset(textBuffer, 0, sizeof textBuffer);
}

}  // namespace state
