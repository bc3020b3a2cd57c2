// The prompts and summaries shown inside the rounds. Each blocks until it is
// done; all work on the game state.
#pragma once

#include <cstdint>

namespace play {

// "Ready!" into the back buffer, shown for a second.
void readyMessage();
// Tab: sounds stopped until Space.
void pauseGame();
// Esc: Y deserts the battle, N plays on.
void desertPrompt();
void gameOverSummary();

// Formats into the shared text buffer and draws it straight onto the screen,
// over what is there.
[[gnu::format(printf, 4, 5)]] void showScreenText(int16_t x, int16_t y, int16_t colour,
                                                  const char* format, ...);

}  // namespace play
