// Round 1 over the game's own data: the first flights, the helicopters'
// heights, the payloads, the bombs and their blasts, the bonus carrier and
// the resets.
#include "rounds/round1.h"

#include <gtest/gtest.h>

#include "gfx/video.h"
#include "play/bonus_life.h"
#include "play/explosions.h"
#include "play/frame_cycle.h"
#include "play/gun.h"
#include "play/playfield.h"
#include "shell/flow_prompts.h"
#include "rounds/bombers.h"
#include "rounds/round1_enemies.h"
#include "rounds/round_bench.h"
#include "state/game_state.h"

namespace {

using namespace rounds;
using state::game;

class Round1 : public roundtest::RoundBench {
  protected:
    // The round is set up before its backgrounds are saved, and roundNumber is set last, by hand,
    // because the tests start in the middle of the program and not through its flow.
    Round1() {
        setupRound1();
        saveRound1Backgrounds();
        game.roundNumber = 1;
    }
    // Runs the game's own round1 table, so frame numbers in the tests count from the start of the
    // round.
    void runFrames(int count) { runRoundFrames(round1, count); }
    // At x = 215 the first missiles aim left and fly away from the gun.
    void standLeftOf220() {
        // Six steps of 7 take the gun from 257 to 215. The key is let go so that the gun stays
        // there. These six frames count: a test that runs 65 more stands at frame 71. A failed
        // ASSERT in here leaves this helper, not the test that called it.
        game.keyLeft = 1;
        runFrames(6);
        game.keyLeft = 0;
        ASSERT_EQ(play::playerGun.x, 215);
    }
};

// Each runFrames goes on from the one before, and the frame reached is noted beside it. The
// missile helicopter moves 3 a frame: 73 in its first frame and 73 + 19 * 3 = 130 in its 20th. The
// trooper helicopter moves 2 a frame, from 72 to 82 in five steps, which is where its seventh
// frame finds it.
TEST_F(Round1, TheFirstFlightsStartInFrames52_62And72) {
    runFrames(51);
    EXPECT_EQ(missileHeli.active, 0);
    runFrames(1);  // 52
    EXPECT_EQ(missileHeli.active, 1);
    EXPECT_EQ(missileHeli.sprite.x, 73);
    EXPECT_EQ(missileHeli.sprite.y, -134) << "starts at -135 and bobs down";
    runFrames(10);  // 62
    EXPECT_EQ(trooperHeli.active, 1);
    EXPECT_EQ(trooperHeli.sprite.x, 72);
    EXPECT_EQ(trooperHeli.sprite.y, -84);
    runFrames(6);  // 68: its 7th frame, x = 82 before the move
    EXPECT_EQ(paratrooper.active, 1);
    // Forgets the sounds so far, so that "ric.dwd" must come from the next three frames. It is
    // searched for in the list because other sounds may be mixed in.
    soundsPlayed();
    runFrames(3);  // 71: the missile helicopter's 20th frame
    EXPECT_EQ(missile.active, 1);
    EXPECT_EQ(missileHeli.sprite.x, 130);
    const std::vector<std::string> sounds = soundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "ric.dwd"), sounds.end());
    runFrames(1);  // 72
    EXPECT_EQ(bomberHeli.active, 1);
    EXPECT_EQ(bomberHeli.sprite.x, 73);
    EXPECT_EQ(bomberHeli.sprite.y, -185);
    EXPECT_EQ(leftBomber.timer, 71);
    runFrames(20);
    EXPECT_EQ(bomberHeli.sprite.y, -185) << "bombers fly level";
    EXPECT_EQ(leftBomber.timer, 71) << "stands still while the other bomber flies";
}

// Frame 6 + 108 = 114 is the helicopter's 63rd: one pixel down a frame from -135 gives -72. The
// next frame turns it round, and climbState changes together with the first step up.
TEST_F(Round1, TheMissileHelicopterBobsDownToMinus72ThenClimbs) {
    standLeftOf220();
    runFrames(108);
    EXPECT_EQ(missileHeli.sprite.y, -72);
    EXPECT_EQ(missileHeli.climbState, 0);
    runFrames(1);
    EXPECT_EQ(missileHeli.sprite.y, -73);
    EXPECT_EQ(missileHeli.climbState, 1);
}

TEST_F(Round1, AMissileAimedLeftOf220MovesOneAcrossPerPixelDown) {
    standLeftOf220();
    // 6 + 65 = 71, the frame in which the missile is launched, so the next frame shows one plain
    // step of its flight.
    runFrames(65);
    EXPECT_LT(play::playerGun.x, 220);
    const int16_t x = missile.sprite.x, y = missile.sprite.y;
    runFrames(1);
    EXPECT_EQ(missile.sprite.currentFrame, 1);
    EXPECT_EQ(missile.sprite.x, x - 1);
    EXPECT_EQ(missile.sprite.y, y + 1);
}

TEST_F(Round1, ALeftBomberStartsTenFramesAfterTheHelicopterEscapes) {
    // Many lives keep the round going for as long as the loop may need.
    game.lives = 100;
    standLeftOf220();
    int escapedAt = 0, startedAt = 0;
    // Starts at 7 because standLeftOf220 has already used six frames, which keeps `frame` equal to
    // the round's own count.
    for (int frame = 7; frame <= 400 && startedAt == 0; ++frame) {
        // The escape shows as the flag falling from set to clear, so it has to be read before the
        // frame runs.
        const int16_t before = bomberHeli.active;
        runFrames(1);
        if (before && !bomberHeli.active && escapedAt == 0) {
            escapedAt = frame;
        }
        if (leftBomber.active && startedAt == 0) {
            startedAt = frame;
        }
    }
    EXPECT_EQ(escapedAt, 72 + 98) << "crosses in 98 frames, escapes in its 99th";
    EXPECT_EQ(startedAt, escapedAt + 10);
    EXPECT_EQ(leftBomber.sprite.y, -162);
}

// The gun is on its post at 257, right of 220, so the bomb is aimed right. updateHeliBomb is
// called by itself and the helicopter stays put; 30 steps of 2 take the bomb from 300 to 360,
// where it is taken out without a burst. The drop counter starts at 150 so that its return to 0
// can be seen.
TEST_F(Round1, ABombAimedRightDriftsWithItsBomberAndLeavesByTheSide) {
    bomberHeli.sprite.x = 300;
    bomberHeli.sprite.y = -185;
    heliBomb.active = 1;
    bomberHeli.dropCounter = 150;
    int updates = 0;
    while (heliBomb.active && updates < 100) {
        updateHeliBomb();
        ++updates;
    }
    EXPECT_EQ(updates, 30) << "from x = 300 by 2 a frame to 360";
    EXPECT_EQ(game.lives, 3) << "it bursts nowhere";
    EXPECT_EQ(bomberHeli.dropCounter, 0);
    EXPECT_EQ(heliBomb.sprite.x, 0);
}

TEST_F(Round1, ABombBurstsIntoABlastThatReaches41PixelsAcross) {
    // Both sides of the blast's limit: seven eighths of its width of 48 is 42, so 41 destroys the
    // gun and 42 does not. In height the blast at -27 is 6 from the gun at -33, inside the limit
    // of 7, so the distance across decides.
    for (int16_t across : {41, 42}) {
        // The first pass costs a life, so lives, dying flag and gun position are set anew for the
        // second.
        game.lives = 3;
        game.playerDying = 0;
        play::playerGun.x = 215;  // left of 220: a bomb from the helicopter falls straight
        // The blast lands 6 left of the helicopter's x, hence the added 6: for 41 the helicopter
        // stands at 262 and the blast at 256.
        bomberHeli.sprite.x = static_cast<int16_t>(215 + 6 + across);
        bomberHeli.sprite.y = -100;
        heliBomb.active = 1;
        heliBomb.started = 0;
        soundsPlayed();
        while (heliBomb.active) {
            updateHeliBomb();
        }
        EXPECT_EQ(play::groundBlast.x, 215 + across);
        EXPECT_EQ(play::groundBlast.y, -27);
        EXPECT_EQ(soundsPlayed().front(), "nape.dwd");
        EXPECT_EQ(game.lives, across < 42 ? 2 : 3) << across << " across";
        EXPECT_EQ(gfx::spriteWidth, 24);
    }
}

// The trooper drifts one pixel left in the update before he is compared, so he starts one further
// right than the distance meant. Then 13 across is within the 14 that a 16-pixel sprite reaches,
// and 14 is not. He is removed on landing whether or not the gun is hit.
TEST_F(Round1, AParatrooperLandingByTheGunDestroysIt) {
    for (int16_t across : {13, 14}) {
        game.lives = 3;
        game.playerDying = 0;
        paratrooper.active = 1;
        paratrooper.started = 1;
        paratrooper.aim = 100;  // drifting left
        paratrooper.sprite.x = static_cast<int16_t>(play::playerGun.x + across + 1);
        paratrooper.sprite.y = -34;
        gfx::setSpriteSize24();
        soundsPlayed();
        // Calls the enemies' update alone, so no death sequence runs between the two passes.
        rounds::round1.updateEnemies();
        EXPECT_EQ(game.lives, across <= 13 ? 2 : 3) << across << " across";
        EXPECT_EQ(soundsPlayed().front(), "men.dwd");
        EXPECT_EQ(paratrooper.active, 0);
        EXPECT_EQ(paratrooper.sprite.x, 0);
    }
}

TEST_F(Round1, TheThirdBomberHelicopterAfterAResetCarriesTheBonusLife) {
    play::shot.currentFrame = 0;
    // Clearing `started` and setting the timer to 100 makes each call launch a new flight, and
    // each launch counts once. The third one is the carrier.
    for (int flight = 1; flight <= 3; ++flight) {
        bomberHeli.started = 0;
        bomberHeli.timer = 100;
        updateBomberHeli();
        EXPECT_EQ(bonusCarrierCount, flight);
    }
    play::shot.x = bomberHeli.sprite.x;
    play::shot.y = bomberHeli.sprite.y;
    // Taken before the hit test, because a target that is hit is moved away, while the item must
    // appear where the helicopter was.
    const int16_t x = bomberHeli.sprite.x, y = bomberHeli.sprite.y;
    hitTestRound1();
    EXPECT_EQ(play::bonusLifeActive, 1);
    EXPECT_EQ(play::bonusLifeSpawnX, x);
    EXPECT_EQ(play::bonusLifeSpawnY, y);
    EXPECT_EQ(bonusCarrierCount, 0);
    EXPECT_EQ(game.kills, 1);
    EXPECT_EQ(game.score, 50);
}

// The values set by hand differ from what a reset would leave, so each check can tell kept from
// cleared. What ends with a death is the flights and the shot; the kills, the fire count, the
// item's time on the ground and the two bobbing flags carry over. Clearing those too would change
// how the helicopter flies after a respawn.
TEST_F(Round1, TheResetAfterADeathKeepsTheBobbingStateAndTheCounters) {
    game.keyFire = 1;
    runFrames(90);
    missileHeli.climbState = 1;
    missileHeli.levelFlight = 1;
    game.kills = 7;
    play::fireDelay = 3;
    round1BonusRestTimer = 40;
    resetRound1AfterDeath();
    EXPECT_EQ(missileHeli.active, 0);
    EXPECT_EQ(missileHeli.timer, 0);
    EXPECT_EQ(missileHeli.altitudeStep, 0);
    EXPECT_EQ(missileHeli.climbState, 1);
    EXPECT_EQ(missileHeli.levelFlight, 1);
    EXPECT_EQ(bomberHeli.sprite.currentFrame, 3);
    EXPECT_EQ(bomberHeli.dropCounter, 0);
    EXPECT_EQ(game.shotActive, 0);
    EXPECT_EQ(game.kills, 7);
    EXPECT_EQ(play::fireDelay, 3);
    EXPECT_EQ(round1BonusRestTimer, 40);
    EXPECT_EQ(gfx::spriteWidth, 24);
}

// The attempt lost in the frame of its last death leaves the first death
// step run; after the continue the next death runs its sequence whole.
TEST_F(Round1, AfterAContinueTheNextDeathParksTheGunAndClearsThePlayfield) {
    // Sets up the counters as a lost attempt leaves them, with the first step marked as done. If
    // restartRound1 kept them, the next death would skip that step: the gun would stay where it is
    // and the enemies would fly on.
    round1Death = {1, 1};
    game.continuesLeft = 1;
    restartRound1();
    runFrames(80);
    // The helicopter flies from frame 52 on, so after 80 frames it is there to be reset; otherwise
    // the check below would pass without a reset.
    ASSERT_EQ(missileHeli.active, 1);
    paratrooper.active = 1;
    paratrooper.started = 1;
    paratrooper.aim = 100;
    // One pixel to the right, so that the drift to the left puts him exactly over the gun as he
    // lands.
    paratrooper.sprite.x = static_cast<int16_t>(play::playerGun.x + 1);
    paratrooper.sprite.y = -34;
    runFrames(1);
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(play::playerGun.x, 0) << "parked by the first death step";
    EXPECT_EQ(missileHeli.active, 0) << "the enemies were reset";
    EXPECT_EQ(round1Death.deathStarted, 1);
}

// The prompt shows the continues left before the one offered; Y restarts.
TEST_F(Round1, TheContinueQuestionShowsTheContinuesLeftAndYRestarts) {
    game.continuesLeft = 3;
    game.lives = 0;
    game.score = 1234;
    game.totalKills = 9;
    // 49 with the top bit set is 177. If the prompt dropped that bit, this would count as N and
    // the Y after it would come too late.
    pressLater(49 | 0x80, 100);  // an N release: ignored
    pressLater(21, 300);
    shell::continuePrompt();
    EXPECT_TRUE(
        playtest::textInPicture(host.screenAtLastWait().data(), 95, 80, 33, "(3) Continue? y/n"));
    EXPECT_EQ(game.continueChosen, 1);
    EXPECT_EQ(game.promptAnswered, 1);
    EXPECT_EQ(game.continuesLeft, 2);
    EXPECT_EQ(game.lives, 3);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.totalKills, 0);
    EXPECT_EQ(game.roundOver, 0);
    EXPECT_EQ(play::playerGun.x, play::kGunPostX);
}

}  // namespace
