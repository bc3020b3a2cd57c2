// Round 5 over the game's data: the troop planes' four patterns and their
// route tables, the paratroopers, the carrier plane, the death reset and the
// winning sequence.
#include "rounds/round5.h"

#include <gtest/gtest.h>

#include "gfx/picture.h"
#include "gfx/video.h"
#include "machine/machine.h"
#include "play/bonus_life.h"
#include "play/frame_cycle.h"
#include "play/gun.h"
#include "play/playfield.h"
#include "rounds/carrier_plane.h"
#include "rounds/round5_enemies.h"
#include "rounds/round_bench.h"
#include "rounds/troop_planes.h"
#include "state/game_state.h"

namespace {

using namespace rounds;
using state::game;

// Tests drive the round in two ways: fly advances a single plane by its own update, so positions
// can be checked step by step, while runFrames goes through the round's driver. Indices start at
// 0, so plane 1 in a test's name is plane(0).
class Round5 : public roundtest::RoundBench {
  protected:
    // The base constructor runs first, so the setup works in the scratch directory and over
    // records already zeroed.
    Round5() { setupRound5(); }
    void runFrames(int count) { runRoundFrames(round5, count); }

    // Plane k flies `updates` frames of its current pattern on its own.
    void fly(int k, int updates) {
        for (int i = 0; i < updates; ++i) {
            updateTroopPlane(k);
        }
    }
    TroopPlane& plane(int k) { return troopPlanes[k]; }
    int16_t x(int k) { return troopPlanes[k].sprite.x; }
    int16_t y(int k) { return troopPlanes[k].sprite.y; }
};

// Update 52 places the plane, and the 37 updates up to 89 take y from -189 to -78, which is 37
// steps of 3. The trooper is still inactive after update 88, also past 70, so the timer alone does
// not release it.
TEST_F(Round5, Plane1sFirstRunDivesFromFrame52AndLevelsOutInFrame89) {
    fly(0, 51);
    EXPECT_EQ(plane(0).active, 0);
    fly(0, 1);
    EXPECT_EQ(x(0), 141);
    EXPECT_EQ(y(0), -189);
    EXPECT_EQ(plane(0).sprite.currentFrame, 7);
    EXPECT_EQ(plane(0).routeStep, 1);
    fly(0, 36);
    EXPECT_EQ(troopers[0].active, 0);
    fly(0, 1);  // 89
    EXPECT_EQ(y(0), -78);
    EXPECT_EQ(x(0), 181);
    EXPECT_EQ(plane(0).sprite.currentFrame, 0);
    EXPECT_EQ(troopers[0].active, 1) << "timer 89 exceeds 70";
}

TEST_F(Round5, ALevelStepPastClimbXStartsTheClimbInTheSameFrame) {
    // Set before the plane is placed, so that the whole flight follows this step of the route.
    plane(2).routeStep = 2;
    fly(2, 72);  // placed at (230, -192)
    while (plane(2).climbing == 0) {
        fly(2, 1);
    }
    EXPECT_EQ(x(2), 263) << "259 + 3 for the level step, past 260, + 1 climbing";
    EXPECT_EQ(y(2), -108);
    EXPECT_EQ(plane(2).climbing, 1);
}

TEST_F(Round5, PatternOneDipsBy22AndClimbsBackBy19) {
    plane(0).flightPattern = 1;
    fly(0, 52);
    // Heights are measured from the placement height: 22 down by x 160 and 19 back up by x 301,
    // which leaves the plane 3 lower than it came in.
    const int16_t start = y(0);
    while (x(0) < 160) {
        fly(0, 1);
    }
    EXPECT_EQ(y(0), start + 22);
    while (x(0) < 301) {
        fly(0, 1);
    }
    EXPECT_EQ(y(0), start + 22 - 19);
    EXPECT_EQ(plane(0).rising, 0);
    while (plane(0).active) {
        fly(0, 1);
    }
    EXPECT_EQ(game.escaped, 1);
    EXPECT_EQ(plane(0).flightPattern, 2);
    EXPECT_EQ(plane(0).routeStep, 0) << "only pattern 0 steps the route";
}

TEST_F(Round5, PatternTwoTurnsOnceAtTurnXAndClimbsAway) {
    plane(0).flightPattern = 2;
    // In steps of 3 from 360, x meets turnX exactly, as 360 - 61 * 3 = 177. The frame before
    // stands at 180, and the turning frame ends at 180 - 3 - 1 = 176.
    fly(0, 52);  // x = 357 at -152; turnX 177 on row 0
    while (plane(0).turned == 0) {
        fly(0, 1);
    }
    EXPECT_EQ(x(0), 176) << "4 left of the frame before";
    EXPECT_EQ(y(0), -156) << "and 4 up";
    fly(0, 1);
    EXPECT_EQ(x(0), 173) << "no longer on the grid of 3 from 360: it turns once";
    EXPECT_EQ(y(0), -159);
    EXPECT_EQ(plane(0).sprite.currentFrame, 10);
}

TEST_F(Round5, PatternThreeDropsOnlyOnTheClimbAfterItsDive) {
    plane(0).flightPattern = 3;
    fly(0, 52);
    bool droppedDiving = false;
    while (plane(0).climbing == 0) {
        // The flag is read before each update, so the loop covers the dive and does not look at
        // the update that starts the climb, where a drop is allowed.
        droppedDiving = droppedDiving || troopers[0].active;
        fly(0, 1);
    }
    EXPECT_FALSE(droppedDiving);
    EXPECT_EQ(y(0), -78 - 6) << "the target height, then up 3 twice";
    while (plane(0).active) {
        fly(0, 1);
    }
    EXPECT_TRUE(troopers[0].active);
    // Pattern 3 is the last of the four, so the next flight is back at 0.
    EXPECT_EQ(plane(0).flightPattern, 0);
}

TEST_F(Round5, AShotPlaneFliesTheNextPatternAndADeathRepeatsTheSame) {
    fly(0, 60);
    // With the shot on the plane's own position, the hit ends this flight and steps the pattern
    // from 0 to 1. The death later also clears the plane but leaves the pattern at 1.
    play::shot.x = x(0);
    play::shot.y = y(0);
    hitTestRound5();
    EXPECT_EQ(game.kills, 1);
    EXPECT_EQ(game.score, 50);
    EXPECT_EQ(plane(0).flightPattern, 1);
    EXPECT_EQ(plane(0).planeTimer, 0);
    fly(0, 60);
    resetRound5AfterDeath();
    EXPECT_EQ(plane(0).flightPattern, 1);
    EXPECT_EQ(plane(0).active, 0);
    EXPECT_EQ(x(0), 0);
}

TEST_F(Round5, TheCarrierCrossesFromFrame752AtFiveHeightsInTurn) {
    // No shots are fired in these thousands of frames, so landing paratroopers can cost lives; the
    // large stock lets the round go on for six crossings.
    game.lives = 1000;
    int16_t heights[6] = {};
    int crossings = 0;
    int firstAt = 0;
    for (int frame = 1; crossings < 6 && frame < 6000; ++frame) {
        const int16_t before = carrierPlane.started;
        runFrames(1);
        // A crossing counts on the frame where started goes from 0 to set, so a carrier in flight
        // counts once. If fewer than six begin within the limit, the unused heights stay 0 and the
        // last comparison fails.
        if (!before && carrierPlane.started) {
            if (firstAt == 0) {
                firstAt = frame;
                EXPECT_EQ(carrierPlane.sprite.x, 73);
            }
            heights[crossings++] = carrierPlane.sprite.y;
        }
    }
    EXPECT_EQ(firstAt, 752);
    EXPECT_EQ(std::vector<int16_t>(heights, heights + 6),
              (std::vector<int16_t>{-155, -155, -115, -145, -175, -155}));
}

TEST_F(Round5, ADeathRemovesTheCarrierAndItStartsAgainAtTheNextHeight) {
    // The clock is already past the start at 752, so a single update launches the carrier.
    carrierClock = 800;
    updateCarrierPlane();
    EXPECT_EQ(carrierPlane.sprite.y, -155);
    resetRound5AfterDeath();
    EXPECT_EQ(carrierPlane.active, 0);
    EXPECT_EQ(carrierClock, 800) << "the clock runs on";
    updateCarrierPlane();
    EXPECT_EQ(carrierPlane.sprite.x, 73);
    EXPECT_EQ(carrierPlane.sprite.y, -155) << "step 1 of the cycle";
    // Steps 0 and 1 share the height -155, so it takes this third start, at -115, to show that the
    // cycle moves on.
    resetRound5AfterDeath();
    updateCarrierPlane();
    EXPECT_EQ(carrierPlane.sprite.y, -115);
}

TEST_F(Round5, ShootingTheCarrierReleasesTheBonusLifeWhereItWas) {
    carrierClock = 800;
    updateCarrierPlane();
    play::shot.x = carrierPlane.sprite.x;
    play::shot.y = carrierPlane.sprite.y;
    hitTestRound5();
    EXPECT_EQ(game.kills, 1);
    EXPECT_EQ(play::bonusLifeActive, 1);
    EXPECT_EQ(play::bonusLifeSpawnX, 73);
    // Shooting the carrier puts the clock back to 0, whereas a death leaves it as it is.
    EXPECT_EQ(carrierClock, 0);
}

TEST_F(Round5, TwoParatroopersLandingByTheGunTakeTwoLives) {
    for (int k : {0, 1}) {
        troopers[k].active = 1;
        troopers[k].started = 1;
        troopers[k].aim = 300;  // drifting right
        // The two stand 2 and 4 left of the gun, so both land by it in the same frame, and that
        // one frame must count both.
        troopers[k].sprite.x = static_cast<int16_t>(play::playerGun.x - 2 - 2 * k);
        troopers[k].sprite.y = -44;
    }
    runFrames(1);
    EXPECT_EQ(game.lives, 1);
    EXPECT_EQ(game.playerDying, 1);
}

TEST_F(Round5, The70thKillFromAChainOfHitsWinsTheRound) {
    game.kills = 68;
    // A value other than 5, so that the 5 checked below has to come from the winning sequence.
    game.roundNumber = 1;
    game.continuesLeft = 2;
    fly(0, 60);
    fly(1, 70);
    plane(1).sprite.x = static_cast<int16_t>(x(0) + 15);
    plane(1).sprite.y = static_cast<int16_t>(y(0) + 15);
    // The shot is 15 left of and 5 below plane 1, but 20 below plane 0. Plane 1 is hit directly
    // and takes plane 0 with it, which makes 68 + 2 = 70 kills.
    play::shot.x = x(0);
    play::shot.y = static_cast<int16_t>(y(0) + 20);  // within reach of plane 1 only
    game.shotActive = 1;
    pressLater(57, 6000);  // the summary's key
    host.steps.clear();
    host.screens.clear();
    runFrames(1);
    EXPECT_EQ(game.kills, 70);
    EXPECT_EQ(game.roundNumber, 5);
    EXPECT_EQ(game.roundOver, 1);
    EXPECT_EQ(host.steps.front(), "roundComplete");
    EXPECT_EQ(host.steps.back(), "gameOverSummary");
    ASSERT_EQ(host.steps, (std::vector<std::string>{"roundComplete", "gameOverSummary"}));
    EXPECT_TRUE(playtest::textInPicture(host.screens[0].data(), 100, 60, 33, "ENEMY RETREATING!"));
    const uint8_t* summary = host.screens[1].data();
    EXPECT_TRUE(playtest::textInPicture(summary, 95, 50, 39, "Congratulations!"));
    EXPECT_FALSE(playtest::textInPicture(summary, 100, 60, 33, "ENEMY RETREATING!"))
        << "on the bare background";
    // A hit alone moves the pattern on to 1, so 0 shows that the planes were reset afterwards.
    EXPECT_EQ(plane(0).flightPattern, 0) << "endRound5";
    EXPECT_EQ(game.shotActive, 0);
}

}  // namespace
