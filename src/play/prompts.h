// The prompts and summaries shown between the rounds and inside them. Each
// blocks until it is done; none takes arguments, all work on the game state.
#pragma once

namespace play {

// The question over the title picture, the optional story pictures and the
// round 1 intro; ends on a black screen.
void instructionsPrompt();

// "Ready!" into the back buffer, shown for a second.
void readyMessage();
// Tab: sounds stopped until Space.
void pauseGame();
// Esc: Y deserts the battle, N plays on.
void desertPrompt();
// After a lost round 1 with continues left: Y plays it again, N goes to
// the ending.
void continuePrompt();
void roundComplete();
void gameOverSummary();
// Lets plane 1 start round 5 from rest.
void resetRoundFiveEnemy();

}  // namespace play
