// The prompts and summaries inside and between the rounds: their texts,
// places and colours, and the keys they take.
#include "play/prompts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/sprite.h"
#include "gfx/video.h"
#include "machine/machine.h"
#include "play/play_bench.h"
#include "rounds/round5_enemies.h"
#include "rounds/round_complete.h"
#include "state/game_state.h"

namespace {

using playtest::PlayBench;
using playtest::textInBackBuffer;
using playtest::textOnScreen;
using state::game;

// Keyboard scan codes for key presses; a release is the same code plus 0x80, which pressLater
// queues by itself.
constexpr uint8_t kEsc = 1, kTab = 15, kY = 21, kN = 49, kSpace = 57, kA = 30;

// Measures in the emulated timer's ticks. `start` has to come from an earlier machine::now(),
// since the difference is unsigned.
double secondsSince(uint64_t start) {
    return double(machine::now() - start) / machine::kPitHz;
}

// The message is looked for twice because drawing and presenting are separate steps: the back
// buffer alone would not prove that the player saw it.
TEST_F(PlayBench, ReadyIsDrawnIntoTheBackBufferAndShownForASecond) {
    const uint64_t start = machine::now();
    play::readyMessage();
    EXPECT_TRUE(textInBackBuffer(135, 80, 33, "Ready!", false));
    EXPECT_TRUE(textOnScreen(135, 80, 33, "Ready!")) << "presented";
    EXPECT_NEAR(secondsSince(start), 1.0, 0.1);
}

// A and Tab come first and must not end the pause; if either did, lastScanCode would hold 30 or
// 15. Space goes down at 300 ms and up at 400 ms, so keyFire is still 1 when pauseGame returns.
TEST_F(PlayBench, ThePauseWaitsForSpaceAloneAndItsPressFiresNext) {
    pressLater(kA, 100);
    pressLater(kTab, 200);
    pressLater(kSpace, 300);
    play::pauseGame();
    EXPECT_TRUE(textOnScreen(115, 80, 39, " P a u s e  "));
    EXPECT_EQ(game.lastScanCode, kSpace);
    EXPECT_EQ(game.keyFire, 1) << "Space is still held as the frame goes on";
}

// The answer pressed, and what roundOver and the continues must be after it, starting from 2
// continues.
struct DesertCase {
    uint8_t answer;
    int16_t roundOver, continuesLeft;
};

class Desert : public PlayBench, public testing::WithParamInterface<DesertCase> {};

// Y ends the round and drops the 2 continues to 0, so no further attempt can be offered; N leaves
// both as they were. The scan code is back at 0 afterwards, so the answer is not left over for
// whatever reads lastScanCode next.
TEST_P(Desert, YEndsTheBattleWithoutContinuesAndNPlaysOn) {
    game.continuesLeft = 2;
    game.continueChosen = 1;
    pressLater(kSpace, 100);  // ignored
    pressLater(GetParam().answer, 200);
    play::desertPrompt();
    EXPECT_TRUE(textOnScreen(50, 75, 34, "Deserting the battle?. y/n"));
    EXPECT_EQ(game.roundOver, GetParam().roundOver);
    EXPECT_EQ(game.continuesLeft, GetParam().continuesLeft);
    EXPECT_EQ(game.lastScanCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, Desert,
                         testing::Values(DesertCase{kY, 1, 0}, DesertCase{kN, 0, 2}),
                         [](const testing::TestParamInfo<DesertCase>& info) {
                             return info.param.answer == kY ? std::string("Y") : std::string("N");
                         });

// The totals start at 1 and 0, so 66 and 4 show that the round's counters are added and not
// copied. The troop plane is given non-zero values first to make its reset visible, and the width
// of 16 differs from the 24 the bench leaves set.
TEST_F(PlayBench, RoundCompleteInRound1MovesTheCountersIntoTheTotals) {
    game.roundNumber = 1;
    game.kills = 65;
    game.escaped = 4;
    game.totalKills = 1;
    // Drops what was played before, so that the three shots below are from roundComplete alone.
    soundsPlayed();
    const uint64_t start = machine::now();
    rounds::troopPlanes[0].active = 1;
    rounds::troopPlanes[0].flightPattern = 2;
    rounds::roundComplete();
    EXPECT_GT(secondsSince(start), 2.0);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"ric.dwd", "ric.dwd", "ric.dwd"}));
    EXPECT_EQ(game.totalKills, 66);
    EXPECT_EQ(game.totalEscaped, 4);
    EXPECT_EQ(game.kills, 0);
    EXPECT_EQ(game.roundWon, 1);
    EXPECT_EQ(game.roundOver, 1);
    EXPECT_EQ(gfx::spriteWidth, 16);
    EXPECT_EQ(rounds::troopPlanes[0].active, 0);
    EXPECT_EQ(rounds::troopPlanes[0].flightPattern, 0);
    // Offset 32000 is the first pixel of row 100, the middle of the picture.
    EXPECT_EQ(gfx::backBuffer[32000], 0) << "the back buffer is cleared";
}

// The summary adds the round's counters to the totals itself. If round 5 moved them here too, its
// 70 kills would be counted twice; kept apart, they give 65 + 70 = 135 there.
TEST_F(PlayBench, RoundCompleteInRound5KeepsTheCountersForTheSummary) {
    game.roundNumber = 5;
    game.kills = 70;
    game.totalKills = 65;
    rounds::roundComplete();
    EXPECT_TRUE(textOnScreen(110, 80, 39, "ROUND COMPLETE"));
    EXPECT_EQ(game.kills, 70);
    EXPECT_EQ(game.totalKills, 65);
}

// The totals are summed as the lines are made: 5 + 12 = 17 kills and 1 + 3 = 4 got away. The lines
// from High Score down are 8 pixels apart and take colours 39 and 34 in turn. textOnScreen
// compares set pixels only, so the blanks at the ends of the texts are not proved by it.
TEST_F(PlayBench, TheSummaryShowsSevenLinesAndAddsTheRoundIntoTheTotals) {
    game.highScore = 900;
    game.storedHighScore = 900;
    std::strcpy(game.storedHighName, "Holder");
    std::strcpy(game.playerName, "Me");
    game.score = 300;
    game.kills = 12;
    game.escaped = 3;
    game.totalKills = 5;
    game.totalEscaped = 1;
    game.continuesLeft = 1;
    pressLater(kSpace, 100);
    play::gameOverSummary();
    EXPECT_TRUE(textOnScreen(90, 72, 50, "G A M E  O V E R  "));
    EXPECT_TRUE(textOnScreen(90, 90, 39, "High Score  900  Holder"))
        << "an equal score keeps the name";
    EXPECT_TRUE(textOnScreen(90, 98, 34, "Your Score  300    "));
    EXPECT_TRUE(textOnScreen(90, 106, 39, "Kills       12     "));
    EXPECT_TRUE(textOnScreen(90, 114, 34, "Got Away    3     "));
    EXPECT_TRUE(textOnScreen(90, 122, 39, "Total Kills 17     "));
    EXPECT_TRUE(textOnScreen(90, 130, 34, "Total Got Away 4  "));
    EXPECT_EQ(game.kills, 12) << "the round's counters are not reset";
}

// One point above the stored record is enough: 901 against 900 swaps Holder for the player's name.
// This time Esc ends the wait, where the test before used Space.
TEST_F(PlayBench, TheSummaryNamesThePlayerOnceTheRecordWasRaised) {
    game.highScore = 901;
    game.storedHighScore = 900;
    std::strcpy(game.storedHighName, "Holder");
    std::strcpy(game.playerName, "Me");
    game.continuesLeft = 1;
    pressLater(kEsc, 100);
    play::gameOverSummary();
    EXPECT_TRUE(textOnScreen(90, 90, 39, "High Score  901  Me"));
}

}  // namespace
