// The play engine over a fixture round: collisions, the status line, the
// gun and its shot, hits, the death sequence and the round's end checks.
#include <gtest/gtest.h>

#include <tuple>

#include "gfx/video.h"
#include "machine/machine.h"
#include "play/bonus_life.h"
#include "play/explosions.h"
#include "play/frame_cycle.h"
#include "play/gun.h"
#include "play/play_bench.h"
#include "play/playfield.h"
#include "state/game_state.h"

namespace {

using playtest::calls;
using playtest::PlayBench;
using playtest::targetA;
using playtest::targetB;
using state::game;

// One pair of sprite corners and the flag the test expects. The size belongs to no sprite: the
// test puts width and height into the gfx globals before it compares.
struct CollisionCase {
    uint16_t width, height;
    int16_t ax, ay, bx, by;
    int16_t collide;
};

class Collision : public PlayBench, public testing::WithParamInterface<CollisionCase> {};

// A pair collides when both corner distances are below seven eighths of the size: 16 gives 14, so
// 13 is in and 14 is out; 24 gives 21; the 48 x 8 blast gives 42 across and 7 down. One distance
// at the limit is enough to miss. Both argument orders run, since the sign of the difference must
// not matter.
TEST_P(Collision, ComparesCornerDistancesWithSevenEighthsOfTheSize) {
    const CollisionCase& c = GetParam();
    gfx::Sprite a{}, b{};
    a.x = c.ax;
    a.y = c.ay;
    b.x = c.bx;
    b.y = c.by;
    gfx::spriteWidth = c.width;
    gfx::spriteHeight = c.height;
    EXPECT_EQ(play::spritesCollide(a, b), c.collide);
    EXPECT_EQ(play::spritesCollide(b, a), c.collide);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Collision,
    testing::Values(CollisionCase{16, 16, 100, -50, 113, -37, 1},  // 13 apart: in
                    CollisionCase{16, 16, 100, -50, 114, -50, 0},  // 14 across: out
                    CollisionCase{16, 16, 100, -50, 100, -64, 0},  // 14 down: out
                    CollisionCase{24, 24, 100, -50, 120, -30, 1},  // 20 apart: in
                    CollisionCase{24, 24, 100, -50, 121, -50, 0},
                    CollisionCase{48, 8, 100, -27, 141, -33, 1},  // the blast's 41 and 6
                    CollisionCase{48, 8, 100, -27, 142, -27, 0},
                    CollisionCase{48, 8, 100, -26, 100, -33, 0},
                    // 16-bit differences: -32768 is as far as can be, and 65535
                    // apart wraps to 1.
                    CollisionCase{24, 24, -32768, -50, 0, -50, 0},
                    CollisionCase{24, 24, 32767, -50, -32768, -50, 1}),
    [](const testing::TestParamInfo<CollisionCase>& info) {
        // gtest takes only letters, digits and underscores in these names and wants each one
        // unique, hence the index.
        return "case" + std::to_string(info.index);
    });

// A record of 0 is reached by a score of 0, because equal counts, so the flag goes up on the very
// first draw and the score appears at x = 220 in colour 39.
TEST_F(PlayBench, WithNoRecordTheFirstStatusLineShowsTheScoreAsTheRecord) {
    game.highScore = 0;
    play::drawStatusLine();
    EXPECT_EQ(game.highScoreReached, 1);
    EXPECT_TRUE(playtest::textInBackBuffer(220, 191, 39, "0", true));
    EXPECT_TRUE(playtest::textInBackBuffer(110, 191, 33, " 3", true));
    // A blank glyph sets no pixels, so the opaque comparison asks for 64 pixels of colour 0 here:
    // any digit drawn at x = 12 would fail it.
    EXPECT_TRUE(playtest::textInBackBuffer(12, 191, 0, " ", true)) << "nothing at x = 12";
}

// Three draws over one back buffer: 100 is below the record and goes to x = 12, 600 equals it and
// raises the flag, 650 pulls the record up. The buffer is not cleared in between, which is how the
// last check can see that x = 12 is no longer drawn to.
TEST_F(PlayBench, TheScoreMovesToTheRecordsPlaceOnceItReachesIt) {
    game.highScore = 600;
    game.score = 100;
    play::drawStatusLine();
    EXPECT_EQ(game.highScoreReached, 0);
    EXPECT_TRUE(playtest::textInBackBuffer(12, 191, 33, "100", true));
    game.score = 600;  // equal counts as reached
    play::drawStatusLine();
    EXPECT_EQ(game.highScoreReached, 1);
    EXPECT_TRUE(playtest::textInBackBuffer(220, 191, 39, "600", true));
    game.score = 650;
    play::drawStatusLine();
    EXPECT_EQ(game.highScore, 650) << "the record follows the score";
    EXPECT_TRUE(playtest::textInBackBuffer(12, 191, 33, "100", true))
        << "the digits at x = 12 stay as last drawn";
}

// Read without a sign, -5 lies near the top of the range, far above 100, so neither call replaces
// it. The printing does keep the sign, and the text stays in colour 33, not the 39 of a reached
// record.
TEST_F(PlayBench, ARecordBelowZeroIsNeverReachedSinceTheComparisonHasNoSign) {
    game.highScore = -5;
    game.score = 100;
    play::drawStatusLine();
    play::drawHighScore();
    EXPECT_EQ(game.highScoreReached, 0);
    EXPECT_EQ(game.highScore, -5);
    EXPECT_TRUE(playtest::textInBackBuffer(220, 191, 33, "-5", true));
}

// Drawing the record and announcing it are separate: this call lifts 40 to 50 and uses colour 39,
// while highScoreReached stays 0 because drawStatusLine was not run.
TEST_F(PlayBench, DrawHighScoreRaisesTheRecordButLeavesTheFlag) {
    game.highScore = 40;
    game.score = 50;
    play::drawHighScore();
    EXPECT_EQ(game.highScore, 50);
    EXPECT_EQ(game.highScoreReached, 0);
    EXPECT_TRUE(playtest::textInBackBuffer(220, 191, 39, "50", true));
}

// Keys that change while the desert question waits are read after it.
TEST_F(PlayBench, TheGunUpdateReadsItsKeysAfterTheDesertQuestion) {
    game.keyEscape = 1;
    // Right, pressed and held while the question waits.
    machine::queueScanCode(0x4D, machine::now() + machine::kPitHz / 10);
    // The arrow arrives after a tenth of a second and N after three tenths, so Right goes down
    // while the question is still open. It is never released, and the same frame then moves the
    // gun from 257 to 264. Keys sampled before the question would leave it at 257.
    pressLater(49, 300);  // N
    runFrames(1);
    EXPECT_EQ(play::gunKeys.escape, 1);
    EXPECT_EQ(play::gunKeys.right, 1);
    EXPECT_EQ(play::playerGun.x, 264);
    EXPECT_EQ(game.roundOver, 0);
}

// From 257 fifteen steps of 7 reach 362, and the other five frames change nothing. With both keys
// down, Right is refused at the edge and Left then gives 355; the opposite order would end at 362
// again. From 355, 41 steps reach 68 and the remaining 19 frames hold it there.
TEST_F(PlayBench, TheGunMovesSevenAFrameWithinItsReach) {
    game.keyRight = 1;
    runFrames(20);
    EXPECT_EQ(play::playerGun.x, 362) << "257 + 7k stops at 362";
    game.keyLeft = 1;  // both held: right first, then left
    runFrames(1);
    EXPECT_EQ(play::playerGun.x, 355);
    game.keyRight = 0;
    runFrames(60);
    EXPECT_EQ(play::playerGun.x, 68);
}

// Held fire with every shot missing: a shot in frame 1, 26 frames of flight
// from y = -53 to -203, the end in the 27th, then four counting frames.
TEST_F(PlayBench, HeldFireShootsEvery31FramesWhenEveryShotMisses) {
    // The bench starts fireDelay at 5, which is enough to fire in the first frame. The flight is
    // 25 steps of 6, from -53 to -203. Frame 27 ends the shot, 28 to 31 count, and 32 fires again,
    // so the shots come at 1, 32 and 63, and the next would be 94, past the loop.
    game.keyFire = 1;
    std::vector<int> fired;
    std::vector<int> heights;
    for (int frame = 1; frame <= 70; ++frame) {
        // A shot shows as the count falling from non-zero to 0. While one is in flight the count
        // stays at 0, so comparing with the value before the frame lists each shot once.
        const int16_t before = play::fireDelay;
        runFrames(1);
        if (play::fireDelay == 0 && before != 0) {
            fired.push_back(frame);
        }
        if (frame <= 27) {
            // An ended shot is stored as 0, a height no flying shot has here, so the frame in
            // which it ends can be told from its last position.
            heights.push_back(game.shotActive ? play::shot.y : 0);
        }
        EXPECT_GE(play::shot.y, -203);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 32, 63}));
    EXPECT_EQ(heights.front(), -53);
    EXPECT_EQ(heights[25], -203);
    EXPECT_EQ(heights[26], 0) << "ended in the 27th frame";
}

// The count has to be at 4 when the frame looks at it. Starting from 2, the first two frames see 2
// and 3 and count on, and the third sees 4 and fires.
TEST_F(PlayBench, ACountBuiltUpEarlierFiresAtOnce) {
    play::fireDelay = 2;
    game.keyFire = 1;
    runFrames(2);
    EXPECT_EQ(game.shotActive, 0) << "counts 2 and 3 do not fire";
    runFrames(1);
    EXPECT_EQ(game.shotActive, 1);
}

// Image 2 marks the hit. The target lies straight above the gun, in the path of the shot, and is
// worth 50 and one kill by the fixture's table. The next shot comes five frames after the hit, the
// same gap as from the end of a missed shot in frame 27 to the shot in frame 32.
TEST_F(PlayBench, AHitShowsItsImageOneFrameAndTheNextShotFollowsFiveFramesLater) {
    targetA.active = 1;
    targetA.sprite.x = 257;
    targetA.sprite.y = -100;
    game.keyFire = 1;
    int hitFrame = 0;
    for (int frame = 1; frame <= 20 && hitFrame == 0; ++frame) {
        runFrames(1);
        if (play::shot.currentFrame == 2) {
            hitFrame = frame;
        }
    }
    // Without a hit the frames counted from hitFrame would mean nothing, so the test stops here.
    ASSERT_GT(hitFrame, 0);
    EXPECT_EQ(game.score, 50);
    EXPECT_EQ(game.kills, 1);
    EXPECT_EQ(play::shot.x, 257);
    EXPECT_EQ(play::shot.y, -100) << "the shot moved onto the target";
    EXPECT_EQ(targetA.sprite.x, 0);
    int next = 0;
    for (int frame = hitFrame + 1; frame <= hitFrame + 10 && next == 0; ++frame) {
        runFrames(1);
        if (play::shot.currentFrame == 2) {
            ADD_FAILURE() << "the hit image lasted more than one frame";
        }
        // A new shot is known by its first height, -53; the height alone would not do, as an ended
        // shot may keep an old position.
        if (game.shotActive && play::shot.y == -53) {
            next = frame;
        }
    }
    EXPECT_EQ(next, hitFrame + 5);
}

// The score is A's 50 plus B's 25, and B's table entry does not count as a kill. A is listed
// before B, so the hit position and the shot end on B, the later one. Moving either target or
// swapping the entries changes which place is left in hitX and hitY.
TEST_F(PlayBench, OneShotTakesSeveralTargetsLyingCloseTogether) {
    targetA.active = 1;
    targetA.sprite.x = 257;
    targetA.sprite.y = -59;
    targetB.active = 1;
    targetB.sprite.x = 275;  // 18 right of A: out of the shot's reach, not of A's
    targetB.sprite.y = -45;
    game.keyFire = 1;
    runFrames(1);
    EXPECT_EQ(game.score, 75);
    EXPECT_EQ(game.kills, 1) << "only A counts as a kill";
    EXPECT_EQ(play::hitX, 275);
    EXPECT_EQ(play::hitY, -45);
    EXPECT_EQ(play::shot.x, 275);
    runFrames(1);
    EXPECT_EQ(game.shotActive, 0) << "the next erase ends the shot";
}

// The death takes three frames: the first destroys the gun, parks it and resets the targets, the
// second only waits, the third puts the gun back on its post after the ready message and reloads
// the background. playedFrames goes on counting through it: 3 before, then 3 more.
TEST_F(PlayBench, TheDeathSequenceClearsThePlayfieldAndRespawnsInTheThirdFrame) {
    runFrames(3);
    // The three frames before the death also left sounds and calls behind; both records are
    // emptied so that the lists below hold the death frame alone.
    soundsPlayed();
    calls.clear();
    playtest::hazardsThisFrame = 1;
    runFrames(1);
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(game.playerDying, 1);
    EXPECT_EQ(play::playerGun.x, 0) << "parked by the first death step";
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "reset"}));
    EXPECT_EQ(soundsPlayed(),
              (std::vector<std::string>{"heli.dwd", "heli2.dwd", "agh.dwd", "agh.dwd"}))
        << "the engines, then the gun's destruction and the death step";
    runFrames(1);
    EXPECT_EQ(game.playerDying, 1);
    EXPECT_TRUE(soundsPlayed().empty()) << "no engine sounds while dying";
    host.steps.clear();
    runFrames(1);
    EXPECT_EQ(game.playerDying, 0);
    EXPECT_EQ(play::playerGun.x, play::kGunPostX);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"readyMessage"}));
    EXPECT_EQ(calls.back(), "reload");
    EXPECT_EQ(play::playedFrames, 6u);
}

// Being destroyed does not shield the gun from a second hit in the same update: 3 lives go to 1.
// The status line already shows the new number at the end of that frame.
TEST_F(PlayBench, TwoHazardsInOneFrameTakeTwoLives) {
    playtest::hazardsThisFrame = 2;
    runFrames(1);
    EXPECT_EQ(game.lives, 1);
    EXPECT_TRUE(playtest::textInBackBuffer(110, 191, 33, " 1", true));
}

// The last life is lost in the frame in which the kills stand at the round's target, and neither
// end suppresses the other: fixtureWin is called and the summary still appears.
TEST_F(PlayBench, TheKillTargetAndTheLastLifeInOneFrameRunBothEndsInOrder) {
    game.lives = 1;
    game.kills = 2;
    playtest::hazardsThisFrame = 1;
    // The summary waits for a key inside runFrames, so the key has to be queued before the frame
    // is run.
    pressLater(57, 3000);  // the summary's key
    runFrames(1);
    EXPECT_EQ(calls.back(), "win");
    ASSERT_FALSE(host.steps.empty());
    EXPECT_EQ(host.steps.back(), "gameOverSummary");
    EXPECT_EQ(game.roundOver, 1);
}

TEST_F(PlayBench, TheEngineSoundsAreStartedAgainEveryFrameTheyAreQuiet) {
    runFrames(2);
    EXPECT_EQ(soundsPlayed(),
              (std::vector<std::string>{"heli.dwd", "heli2.dwd", "heli.dwd", "heli2.dwd"}));
}

struct RestCase {
    int16_t releasedAt;
    int16_t restsAt;
};

class BonusRest : public PlayBench, public testing::WithParamInterface<RestCase> {};

// The item falls 2 a frame and rests at the first height not above -29: from -121 it passes -31
// and stops at -29, from -120 it passes -30 and stops at -28. Either way it falls 46 frames, so it
// vanishes in frame 246.
TEST_P(BonusRest, AnItemFallsToTheGroundLiesThere200FramesAndVanishes) {
    gfx::Sprite carrier{};
    carrier.x = 100;
    carrier.y = GetParam().releasedAt;
    play::releaseBonusLife(carrier);
    // The ground timer belongs to the caller and is passed by reference: it must start at 0 and be
    // the same variable in each call. It reads 1 in the frame of landing and returns to 0 when the
    // item vanishes.
    int16_t rest = 0;
    int frames = 0;
    while (play::bonusLifeActive && frames < 1000) {
        play::updateBonusLife(2, rest);
        ++frames;
        if (rest == 1) {
            EXPECT_EQ(play::bonusLife.y, GetParam().restsAt);
        }
    }
    // The frame it lands in is its first on the ground.
    const int falling = (GetParam().restsAt - GetParam().releasedAt) / 2;
    EXPECT_EQ(frames, falling + 200) << "vanishes in the 201st frame on the ground";
    EXPECT_EQ(rest, 0);
    EXPECT_EQ(play::bonusLife.x, 0);
    EXPECT_EQ(play::bonusLifeSpawnX, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, BonusRest,
                         testing::Values(RestCase{-121, -29}, RestCase{-120, -28}),
                         [](const testing::TestParamInfo<RestCase>& info) {
                             return info.index == 0 ? std::string("odd") : std::string("even");
                         });

// With a step of 1 the item goes from -60 to -46 in 14 frames. The gun's top is at -33: at -47 the
// distance is 14, still out, and at -46 it is 13, which is in. Five pixels across are well within
// reach, so the height decides.
TEST_F(PlayBench, TheGunPicksTheItemUpWhileItStillFalls) {
    gfx::Sprite carrier{};
    carrier.x = play::playerGun.x + 5;
    carrier.y = -60;
    play::releaseBonusLife(carrier);
    int16_t rest = 0;
    int frames = 0;
    while (play::bonusLifeActive && frames < 50) {
        play::updateBonusLife(1, rest);
        ++frames;
    }
    EXPECT_EQ(frames, 14) << "picked up at y = -46, 13 above the gun's top";
    EXPECT_EQ(game.lives, 4);
    EXPECT_EQ(rest, 1) << "the pick-up counts one frame on the ground";
    EXPECT_EQ(soundsPlayed().back(), "life.dwd");
}

}  // namespace
