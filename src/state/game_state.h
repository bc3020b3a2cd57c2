// The variables that more than one part of the game reads or writes. One
// global instance lives for the whole run.
#pragma once

#include <cstdint>

namespace state {

struct GameState {
    // Scores and record.
    int32_t score;
    int32_t highScore;
    int32_t storedHighScore;
    char storedHighName[14];
    char playerName[10];
    int16_t highScoreReached;

    // Lives, continues and counters.
    int16_t lives;
    int16_t continuesLeft;
    int16_t kills;
    int16_t escaped;
    int16_t totalKills;
    int16_t totalEscaped;

    // Flow flags.
    int16_t roundNumber;
    int16_t roundOver;
    int16_t roundWon;
    int16_t continueChosen;
    int16_t promptAnswered;
    int16_t playerDying;
    int16_t shotActive;

    // Written by the interrupt handlers; the main program polls them, so
    // every test reads them afresh.
    volatile uint16_t lastScanCode;
    volatile uint16_t keyRight;
    volatile uint16_t keyLeft;
    volatile uint16_t keyFire;
    volatile uint16_t keyPause;
    volatile uint16_t keyEscape;
    volatile uint32_t tickCount;
};

extern GameState game;

// Scratch space for every formatted on-screen text.
constexpr int kTextBufferSize = 164;
extern char textBuffer[kTextBufferSize];

// The name that goes with the high score: the player's once the record
// was beaten in this run, the stored holder's otherwise.
const char* highScoreHolder();

// Back to the values the program starts with (used by tests).
void resetGameState();

}  // namespace state
