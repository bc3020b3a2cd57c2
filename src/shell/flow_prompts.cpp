/*
 * Asks the two questions and acts on the answers through the shared game state. Keys arrive in
 * game.lastScanCode, which is cleared ahead of the waits so that an earlier key is not left
 * standing there. instructionsPrompt always goes on to the round 1 intro, while continuePrompt
 * leaves its result in continueChosen, roundOver and promptAnswered for the caller.
 */
#include "shell/flow_prompts.h"

#include <cstdio>

#include "gfx/bitmap_text.h"
#include "gfx/picture.h"
#include "gfx/transitions.h"
#include "gfx/video.h"
#include "machine/machine.h"
#include "platform/key_waits.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "rounds/round1.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace shell {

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
        // The test uses the value just drawn: 100 still moves on to 101, and only after 101 is
        // drawn does the colour return to 33.
        const int16_t taken = colour++;
        if (taken > 100) {
            colour = 33;
        }
        platform::waitBiosTicks(1);
    });
}

}  // namespace

void instructionsPrompt() {
    game.lastScanCode = 0;
    std::snprintf(textBuffer, sizeof textBuffer, "Read Instructions/story y/n?");
    gfx::drawTextScreen(50, 65, 39, textBuffer, kOpaque);
    gfx::freePicture(gfx::workPicture);  // the title stays on the screen
    platform::waitForKey();
    // No answer is insisted on: a key other than Y or N skips the story as well, with just the
    // dissolve below.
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

void continuePrompt() {
    machine::announceStep("continuePrompt");
    rounds::reloadRound1Background();
    // The count is shown here but not lowered.
    std::snprintf(textBuffer, sizeof textBuffer, "(%d) Continue? y/n", game.continuesLeft);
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
    // Set for either answer; playRounds clears it before it asks again.
    game.promptAnswered = 1;
}

}  // namespace shell
