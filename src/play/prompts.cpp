#include "play/prompts.h"

#include <cstdarg>
#include <cstdio>

#include "gfx/bitmap_text.h"
#include "gfx/picture.h"
#include "gfx/sprite.h"
#include "gfx/transitions.h"
#include "gfx/video.h"
#include "machine/machine.h"
#include "platform/key_waits.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "play/playfield.h"
#include "play/wrapping.h"
#include "rounds/round1.h"
#include "rounds/round5_enemies.h"
#include "shell/score_files.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace play {

using state::game;
using state::textBuffer;

namespace {

constexpr int16_t kTransparent = 1;
constexpr int16_t kOpaque = 0;

void showStory() {
    game.lastScanCode = 0;
    gfx::loadAndShowPicture("bl.dat");
    sound::playSound(sound::napeSound);
    gfx::freePicture(gfx::workPicture);
    game.lastScanCode = 0;
    platform::waitBiosTicks(6);
    gfx::loadAndShowPicture("sty.dat");
    gfx::freePicture(gfx::workPicture);
    platform::waitForKey();
    gfx::meltScreen();
}

// "Press a key!" in colours 33 to 101 in turn, one step a BIOS tick.
void cyclePressAKey() {
    int16_t colour = 33;
    platform::waitForKeyWhile([&colour] {
        gfx::drawTextScreen(220, 190, colour, "Press a key!", kTransparent);
        const int16_t taken = colour++;
        if (taken > 100) {
            colour = 33;
        }
        platform::waitBiosTicks(1);
    });
}

void drawScreenText(int16_t x, int16_t y, int16_t colour) {
    gfx::drawTextScreen(x, y, colour, textBuffer, kTransparent);
}

[[gnu::format(printf, 1, 2)]] void formatText(const char* format, ...) {
    std::va_list values;
    va_start(values, format);
    std::vsnprintf(textBuffer, sizeof textBuffer, format, values);
    va_end(values);
}

}  // namespace

void instructionsPrompt() {
    game.lastScanCode = 0;
    std::snprintf(textBuffer, sizeof textBuffer, "Read Instructions/story y/n?");
    gfx::drawTextScreen(50, 65, 39, textBuffer, kOpaque);
    gfx::freePicture(gfx::workPicture);  // the title stays on the screen
    platform::waitForKey();
    if (game.lastScanCode == platform::kScanY) {
        showStory();
    } else if (game.lastScanCode == platform::kScanN) {
        gfx::dissolveScreen();
    }
    gfx::dissolveScreen();
    game.lastScanCode = 0;
    gfx::loadAndShowPicture("r1i.dat");
    sound::playSound(sound::antiSound1);
    cyclePressAKey();
    gfx::freePicture(gfx::workPicture);
    game.lastScanCode = 0;
    gfx::dissolveScreen();
    game.lastScanCode = 0;
}

void readyMessage() {
    machine::announceStep("readyMessage");
    gfx::drawTextBuffer(135, 80, 33, "Ready!", kTransparent);
    gfx::presentFrame(gfx::backBuffer);
    platform::sleepSeconds(1);
}

// The frame goes on where it stopped; its present removes the text. Only the
// engine sounds come back, restarted by the next frame.
void pauseGame() {
    machine::announceStep("pauseGame");
    sound::stopAllSounds();
    formatText(" P a u s e  ");
    drawScreenText(115, 80, 39);
    game.lastScanCode = 0;
    platform::waitForScanCode(platform::kScanSpace);
}

void desertPrompt() {
    machine::announceStep("desertPrompt");
    game.lastScanCode = 0;
    sound::stopAllSounds();
    formatText("Deserting the battle?. y/n");
    drawScreenText(50, 75, 34);
    if (platform::waitForYesOrNo() == platform::kScanY) {
        game.roundOver = 1;
        game.continuesLeft = 0;
        game.continueChosen = 0;
    } else {
        game.roundOver = 0;
    }
    game.lastScanCode = 0;
}

void continuePrompt() {
    machine::announceStep("continuePrompt");
    rounds::reloadRound1Background();
    formatText("(%d) Continue? y/n", game.continuesLeft);
    gfx::drawTextBuffer(95, 80, 33, textBuffer, kTransparent);
    game.lastScanCode = 0;
    gfx::presentFrame(gfx::backBuffer);
    if (platform::waitForYesOrNo() == platform::kScanY) {
        game.continueChosen = 1;
        rounds::restartRound1();
    } else {
        game.roundOver = 1;
        gfx::meltScreen();
    }
    game.promptAnswered = 1;
}

void roundComplete() {
    machine::announceStep("roundComplete");
    platform::setTimerRate(0);
    game.roundWon = 1;
    sound::stopAllSounds();
    for (int i = 0; i < 3; ++i) {
        sound::playSound(sound::ricSound);
    }
    formatText("ROUND COMPLETE");
    drawScreenText(110, 80, 39);
    platform::sleepSeconds(2);
    // Round 5's counters stay for the summary that always follows it.
    if (game.roundNumber != 5) {
        game.totalKills = play::wrapAdd(game.totalKills, game.kills);
        game.totalEscaped = play::wrapAdd(game.totalEscaped, game.escaped);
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

void gameOverSummary() {
    machine::announceStep("gameOverSummary");
    sound::stopAllSounds();
    game.totalKills = play::wrapAdd(game.totalKills, game.kills);
    game.totalEscaped = play::wrapAdd(game.totalEscaped, game.escaped);
    game.lastScanCode = 0;
    formatText("G A M E  O V E R  ");
    drawScreenText(90, 72, 50);
    formatText("High Score  %ld  %s", static_cast<long>(game.highScore), shell::highScoreHolder());
    drawScreenText(90, 90, 39);
    formatText("Your Score  %ld    ", static_cast<long>(game.score));
    drawScreenText(90, 98, 34);
    formatText("Kills       %d     ", game.kills);
    drawScreenText(90, 106, 39);
    formatText("Got Away    %d     ", game.escaped);
    drawScreenText(90, 114, 34);
    formatText("Total Kills %d     ", game.totalKills);
    drawScreenText(90, 122, 39);
    formatText("Total Got Away %d  ", game.totalEscaped);
    drawScreenText(90, 130, 34);
    platform::waitForKey();
    if (game.continuesLeft == 0) {
        gfx::meltScreen();
    }
}

// Plane 1 starts round 5 from rest whatever its record held before.
void resetRoundFiveEnemy() {
    rounds::TroopPlane& plane1 = rounds::troopPlanes[0];
    plane1.active = 0;
    plane1.planeTimer = 0;
    plane1.started = 0;
    plane1.flightPattern = 0;
}

}  // namespace play
