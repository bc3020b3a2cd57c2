/*
 * Shows the messages that interrupt a round and holds the caller until a delay or a key ends them.
 * "Ready!" goes through the back buffer, while the other texts are drawn on the screen alone and
 * vanish with the next present. Results go back through the game state: a desertion sets
 * roundOver, which the round loop sees only after the current frame has finished.
 */
#include "play/prompts.h"

#include <cstdarg>
#include <cstdio>

#include "gfx/bitmap_text.h"
#include "gfx/transitions.h"
#include "gfx/video.h"
#include "machine/machine.h"
#include "platform/key_waits.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "play/wrapping.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace play {

using state::game;
using state::textBuffer;

namespace {

constexpr int16_t kTransparent = 1;

}  // namespace

void showScreenText(int16_t x, int16_t y, int16_t colour, const char* format, ...) {
    std::va_list values;
    va_start(values, format);
    // Text too long for the buffer is cut to fit. The status line formats into the same buffer, so
    // the contents last only until the next number or message.
    std::vsnprintf(textBuffer, sizeof textBuffer, format, values);
    va_end(values);
    gfx::drawTextScreen(x, y, colour, textBuffer, kTransparent);
}

void readyMessage() {
    machine::announceStep("readyMessage");
    // The text stays in the back buffer afterwards; deathStep reloads the background to get rid of
    // it.
    gfx::drawTextBuffer(135, 80, 33, "Ready!", kTransparent);
    gfx::presentFrame(gfx::backBuffer);
    platform::sleepSeconds(1);
}

// The frame goes on where it stopped; its present removes the text. Only the
// engine sounds come back, restarted by the next frame.
void pauseGame() {
    machine::announceStep("pauseGame");
    sound::stopAllSounds();
    showScreenText(115, 80, 39, " P a u s e  ");
    game.lastScanCode = 0;
    platform::waitForScanCode(platform::kScanSpace);
}

void desertPrompt() {
    machine::announceStep("desertPrompt");
    // Cleared so that no earlier scan code is left in the field when the wait begins.
    game.lastScanCode = 0;
    sound::stopAllSounds();
    showScreenText(50, 75, 34, "Deserting the battle?. y/n");
    if (platform::waitForYesOrNo() == platform::kScanY) {
        game.roundOver = 1;
        // With this at 0, a game over summary reached later in the same frame ends in meltScreen.
        game.continuesLeft = 0;
        game.continueChosen = 0;
    } else {
        game.roundOver = 0;
    }
    game.lastScanCode = 0;
}

void gameOverSummary() {
    machine::announceStep("gameOverSummary");
    sound::stopAllSounds();
    // The round's counts are added but not cleared here, so a second call for the same round would
    // count them twice.
    game.totalKills = wrapAdd(game.totalKills, game.kills);
    game.totalEscaped = wrapAdd(game.totalEscaped, game.escaped);
    game.lastScanCode = 0;
    showScreenText(90, 72, 50, "G A M E  O V E R  ");
    // The casts match %ld whatever the width of long; the 16-bit counts below are promoted to int,
    // as %d expects.
    showScreenText(90, 90, 39, "High Score  %ld  %s", static_cast<long>(game.highScore),
                   state::highScoreHolder());
    showScreenText(90, 98, 34, "Your Score  %ld    ", static_cast<long>(game.score));
    showScreenText(90, 106, 39, "Kills       %d     ", game.kills);
    showScreenText(90, 114, 34, "Got Away    %d     ", game.escaped);
    showScreenText(90, 122, 39, "Total Kills %d     ", game.totalKills);
    showScreenText(90, 130, 34, "Total Got Away %d  ", game.totalEscaped);
    platform::waitForKey();
    if (game.continuesLeft == 0) {
        gfx::meltScreen();
    }
}

}  // namespace play
