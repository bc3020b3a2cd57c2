// Round 1: its set-up, driver, hit test, resets and its erase and draw list.
#pragma once

#include <cstdint>

#include "play/round.h"

namespace rounds {

extern play::DeathCounters round1Death;
extern int16_t round1BonusRestTimer;
extern const play::Round round1;

void setupRound1();
void saveRound1Backgrounds();
void runRound1();
void reloadRound1Background();
void resetRound1AfterDeath();
void restartRound1();
void endRound1();
void hitTestRound1();

}  // namespace rounds
