// The two questions the program flow asks between the rounds. Each blocks
// until it is answered; both work on the game state.
#pragma once

namespace shell {

// The question over the title picture, the optional story pictures and the
// round 1 intro; ends on a black screen.
void instructionsPrompt();
// After a lost round 1 with continues left: Y plays it again, N goes to
// the ending.
void continuePrompt();

}  // namespace shell
