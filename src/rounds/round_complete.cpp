/*
 * Closes a won round: sounds stop, a message shows for two seconds, the tallies move into the
 * totals and roundOver is set. The round number set by the caller steers two choices: round 5
 * keeps its tallies, and only round 1 gets the melt. The back buffer is left cleared, so the next
 * screen must be drawn afresh.
 */
#include "rounds/round_complete.h"

#include "gfx/sprite.h"
#include "gfx/transitions.h"
#include "gfx/video.h"
#include "machine/machine.h"
#include "platform/timing.h"
#include "play/prompts.h"
#include "play/wrapping.h"
#include "rounds/round5_enemies.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace rounds {

using state::game;

namespace {

// Plane 1 starts round 5 from rest whatever its record held before.
void resetRoundFiveEnemy() {
    // Only element 0 is reset; the other three planes keep their records.
    TroopPlane& plane1 = troopPlanes[0];
    plane1.active = 0;
    plane1.planeTimer = 0;
    plane1.started = 0;
    plane1.flightPattern = 0;
}

}  // namespace

void roundComplete() {
    machine::announceStep("roundComplete");
    platform::setTimerRate(0);
    game.roundWon = 1;
    sound::stopAllSounds();
    for (int i = 0; i < 3; ++i) {
        sound::playSound(sound::ricSound);
    }
    play::showScreenText(110, 80, 39, "ROUND COMPLETE");
    platform::sleepSeconds(2);
    // Round 5's counters stay for the summary that always follows it.
    if (game.roundNumber != 5) {
        game.totalKills = play::wrapAdd(game.totalKills, game.kills);
        game.totalEscaped = play::wrapAdd(game.totalEscaped, game.escaped);
        // Zeroed once added, so that no kill is counted twice.
        game.kills = 0;
        game.escaped = 0;
    }
    game.roundOver = 1;
    resetRoundFiveEnemy();
    gfx::setSpriteSize16();
    if (game.roundNumber == 1) {
        gfx::meltScreen();
    }
    gfx::clearBackBuffer(0);
}

}  // namespace rounds
