// One frame of a round, in the order both rounds share, and the loop that
// runs frames until the round is over.
#pragma once

#include <cstdint>

#include "play/round.h"

namespace play {

// Played frames of the whole run, and of the current driver call; what an
// observer of the game anchors its records to.
extern uint32_t playedFrames;
extern uint32_t roundFrames;

// Runs the round's frames until roundOver is set.
void runRoundLoop(const Round& round);
void runFrame(const Round& round);

// The erase and draw steps over the round's list, then the shot and the
// gun; the draw step ends with the death step.
void eraseSprites(const Round& round);
void drawSprites(const Round& round);
void deathStep(const Round& round);

}  // namespace play
