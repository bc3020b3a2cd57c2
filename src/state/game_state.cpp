#include "state/game_state.h"

#include <cstring>

namespace state {

GameState game{};
char textBuffer[kTextBufferSize]{};

void resetGameState() {
    // The volatile members rule out plain assignment of the whole record.
    std::memset(&game, 0, sizeof game);
    std::memset(textBuffer, 0, sizeof textBuffer);
}

}  // namespace state
