// Round 5: its intro, set-up, driver, hit test, resets and winning sequence.
#pragma once

#include <cstdint>

#include "play/round.h"

namespace rounds {

extern play::DeathCounters round5Death;
extern int16_t round5BonusRestTimer;
extern const play::Round round5;

void runRound5();
void showRound5Intro();
void setupRound5();
void reloadRound5Background();
void resetRound5AfterDeath();
void hitTestRound5();
void endRound5();

}  // namespace rounds
