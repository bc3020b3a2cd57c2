/*
 * Runs one game from start to end as a straight sequence: name entry, logo and title, sound,
 * rounds, ending and closing screen. The steps pass their results through the shared `game` state,
 * where the rounds and prompts leave flags that decide whether round 1 repeats and whether round 5
 * follows. Keyboard, timer, video mode and sound are taken at the start and given back on both
 * ways out, the normal shutdown and the early exit without a back buffer.
 */
#include "shell/program_flow.h"

#include <iostream>

#include "gfx/picture.h"
#include "gfx/transitions.h"
#include "gfx/video.h"
#include "machine/console.h"
#include "machine/machine.h"
#include "platform/key_waits.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "play/prompts.h"
#include "rounds/round1.h"
#include "rounds/round5.h"
#include "shell/flow_prompts.h"
#include "shell/score_files.h"
#include "shell/text_screens.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace shell {

using state::game;

namespace {

constexpr int kExitNoDoubleBuffer = 1;

void showLogoAndTitle() {
    gfx::dissolveScreen();
    game.lastScanCode = 0;
    gfx::loadAndShowPicture("morva.afg");
    gfx::freePicture(gfx::workPicture);
    platform::waitForKey();
    gfx::fadeToBlack();
    gfx::dissolveScreen();
    game.lastScanCode = 0;
    // The title's block stays until the instructions question releases it.
    gfx::loadAndShowPicture("vanrel.afg");
}

void startSound() {
    sound::loadSoundFiles();
    sound::detectOverrides = {-1, -1, -1};
    sound::detectSoundHardware(sound::detectOverrides, sound::soundHardware);
    sound::initSoundKit(sound::soundHardware, sound::soundSettings);
    sound::fillSoundSlots();
}

// Played after a win and after a loss alike, since playRounds returns here in both cases.
void endingSequence() {
    machine::announceStep("endingSequence");
    gfx::dissolveScreen();
    game.lastScanCode = 0;
    sound::playSound(sound::heli2Sound);
    gfx::loadAndShowPicture("srcsht.dat");
    platform::waitForKey();
    gfx::freePicture(gfx::workPicture);
    gfx::meltScreen();
    platform::setTimerRate(0);
    gfx::loadAndShowPicture("srcsht2.dat");
    game.lastScanCode = 0;
    platform::waitForKey();
    gfx::freePicture(gfx::workPicture);
}

// Round 1 with its continues, then round 5 once round 1 is won.
void playRounds() {
    rounds::setupRound1();
    play::readyMessage();
    rounds::reloadRound1Background();
    gfx::presentFrame(gfx::backBuffer);
    rounds::saveRound1Backgrounds();
    do {
        rounds::runRound1();
        // Cleared on each pass because the loop condition reads it even when no question is asked.
        // After a loss answered with Y and then a win, a leftover 1 would play the won round
        // again.
        game.continueChosen = 0;
        game.promptAnswered = 0;
        if (game.continuesLeft > 0 && game.roundWon == 0) {
            continuePrompt();
        }
    } while (game.continueChosen == 1);
    if (game.roundWon == 1) {
        // Round 1 leaves roundWon at 1, so it is cleared before round 5 starts.
        game.roundWon = 0;
        game.lastScanCode = 0;
        game.roundOver = 0;
        rounds::runRound5();
    }
}

// Gives back the keyboard, the timer and the tick vector, then text mode.
void restoreMachine() {
    platform::removeKeyboard();
    platform::setTimerRate(0);
    platform::restoreTickVector();
    gfx::setVideoMode(machine::kTextMode);
}

// The back buffer is cleared before it is freed, and closingScreen comes last because it writes
// console text, which needs the text mode restoreMachine sets.
void shutdown(GameKind kind) {
    if (kind == GameKind::Played) {
        writeHighScoreFiles();
    }
    gfx::fadeToBlack();
    sound::stopAllSounds();
    sound::releaseKitTimer();
    sound::shutdownSoundKit();
    sound::releaseSoundFiles();
    gfx::clearBackBuffer(0);
    restoreMachine();
    gfx::freeBackBuffer();
    closingScreen();
}

// Without its frame the game cannot play: say so, wait for a key and end
// the run with everything given back.
int noDoubleBuffer() {
    machine::consoleStandardWrite("\nNot enough memory to create double buffer.");
    std::cerr << "kestrovane: not enough memory to create the double buffer\n";
    // The wait comes before restoreMachine removes the keyboard. The back buffer is not freed
    // here, as it was never allocated, and the score files have not been touched yet.
    platform::waitForKey();
    sound::stopAllSounds();
    sound::releaseKitTimer();
    sound::shutdownSoundKit();
    sound::releaseSoundFiles();
    restoreMachine();
    return kExitNoDoubleBuffer;
}

}  // namespace

int runProgram(GameKind kind) {
    // Reads the player's name through the console, so it runs before the keyboard handler and
    // graphics mode are set up.
    titleScreen();
    platform::installKeyboard();
    gfx::setVideoMode(machine::kGraphicsMode);
    platform::installTickHandler();
    game.tickCount = 0;
    platform::setTimerRate(0);
    showLogoAndTitle();
    startSound();
    if (!gfx::allocBackBuffer(200)) {
        return noDoubleBuffer();
    }
    readHighScoreFiles();
    game.lives = 3;
    game.continuesLeft = 3;
    game.lastScanCode = 0;
    // Needs the title picture that showLogoAndTitle left on the screen with its block still held.
    instructionsPrompt();
    playRounds();
    endingSequence();
    shutdown(kind);
    return 0;
}

}  // namespace shell
