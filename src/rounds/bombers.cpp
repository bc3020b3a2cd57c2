#include "rounds/bombers.h"

#include <climits>

#include "play/explosions.h"
#include "play/gun.h"
#include "play/playfield.h"
#include "play/wrapping.h"
#include "rounds/round1_enemies.h"
#include "state/game_state.h"

namespace rounds {

namespace {

using play::wrapAdd;
using state::game;

struct BomberRules {
    Bomber* self;
    Payload* bomb;
    int16_t startDelay;  // flies once the timer taken exceeds it
    int16_t startX;
    int16_t heights[6];  // start heights by altitude step
    int16_t speed;
    int16_t image;
    int16_t dropAfter;  // drops while the drop counter exceeds this
    int16_t dropFromX;  // and x after the move lies in [dropFromX, dropBelowX)
    int16_t dropBelowX;
    int16_t escapeAboveX;  // gone once x > escapeAboveX or x < escapeBelowX
    int16_t escapeBelowX;
    bool carriesBonus;
};

// The helicopter drops while x > 80 before its 3-pixel move, the left
// bomber while 70 <= x < 350 after its own.
const BomberRules kBomberHeli = {
    &bomberHeli, &heliBomb, 70,        70,  {-185, -110, -85, -185, -160, -135}, 3, 3, 145, 84,
    INT16_MAX,   365,       INT16_MIN, true};
const BomberRules kLeftBomber = {
    &leftBomber, &bomberBomb, 80, 361,  {-162, -162, -164, -150, -180, -94}, -3, 5, 125, 70,
    350,         INT16_MAX,   66, false};

struct BombRules {
    Payload* self;
    Bomber* owner;
    int16_t rightDx;       // across per frame when aimed at 221 or more
    int16_t leftDx;        // and when aimed below 220
    int16_t offSideFromX;  // gone at x >= offSideFromX or x <= offSideToX
    int16_t offSideToX;
};

constexpr int16_t kBombDrop = 13;  // below the bomber's top
constexpr int16_t kBombFall = 2;
constexpr int16_t kBurstY = -42;

const BombRules kHeliBomb = {&heliBomb, &bomberHeli, 2, 0, 360, INT16_MIN};
const BombRules kBomberBomb = {&bomberBomb, &leftBomber, 0, -2, INT16_MAX, 65};

void placeFlight(Bomber& bomber, const BomberRules& rules) {
    bomber.sprite.currentFrame = rules.image;
    bomber.active = 1;
    bomber.sprite.x = rules.startX;
    bomber.sprite.y = rules.heights[bomber.altitudeStep];
    bomber.altitudeStep = wrapAdd(bomber.altitudeStep, 1);
    if (bomber.altitudeStep > 5) {
        bomber.altitudeStep = 1;
    }
    bomber.started = 1;
    if (rules.carriesBonus) {
        bonusCarrierCount = wrapAdd(bonusCarrierCount, 1);
        if (bonusCarrierCount >= 4) {
            bonusCarrierCount = 0;
        }
    }
}

// The two bombers' updates only run while the other is away, so their
// timers and drop counters stand still in the meantime.
void updateBomber(const BomberRules& rules) {
    Bomber& bomber = *rules.self;
    gfx::Sprite& sprite = bomber.sprite;
    gfx::setSpriteSize16();
    bomber.dropCounter = wrapAdd(bomber.dropCounter, 1);
    if (play::takeAndRaise(bomber.timer) > rules.startDelay) {
        if (bomber.started == 0) {
            placeFlight(bomber, rules);
        }
        bomber.active = 1;
        sprite.currentFrame = rules.image;
        sprite.x = wrapAdd(sprite.x, rules.speed);
        gfx::saveUnder(sprite);
        if (bomber.dropCounter > rules.dropAfter && sprite.x >= rules.dropFromX &&
            sprite.x < rules.dropBelowX) {
            rules.bomb->active = 1;
        }
        if (sprite.x > rules.escapeAboveX || sprite.x < rules.escapeBelowX) {
            play::parkSprite(sprite);
            bomber.timer = 0;
            bomber.active = 0;
            game.escaped = wrapAdd(game.escaped, 1);
            bomber.started = 0;
        }
    }
    gfx::setSpriteSize24();
}

void endBomb(Payload& bomb, Bomber& owner) {
    bomb.sprite.x = 0;
    bomb.sprite.y = 0;
    owner.dropCounter = 0;
    bomb.active = 0;
    bomb.started = 0;
    gfx::saveUnder(bomb.sprite);
}

void updateBomb(const BombRules& rules) {
    Payload& bomb = *rules.self;
    gfx::Sprite& sprite = bomb.sprite;
    gfx::setSpriteSize16();
    if (bomb.started == 0) {
        sprite.currentFrame = 0;
        sprite.x = rules.owner->sprite.x;
        sprite.y = wrapAdd(rules.owner->sprite.y, kBombDrop);
        bomb.aim = play::playerGun.x;
        bomb.started = 1;
    }
    // Only an aim of exactly 220 leaves the bomb hanging; the gun, moving in
    // sevens from 257, never stands there.
    if (bomb.aim >= 221) {
        sprite.x = wrapAdd(sprite.x, rules.rightDx);
        sprite.y = wrapAdd(sprite.y, kBombFall);
    } else if (bomb.aim < 220) {
        sprite.x = wrapAdd(sprite.x, rules.leftDx);
        sprite.y = wrapAdd(sprite.y, kBombFall);
    }
    gfx::saveUnder(sprite);
    if (sprite.x >= rules.offSideFromX || sprite.x <= rules.offSideToX) {
        gfx::restoreUnder(sprite);
        endBomb(bomb, *rules.owner);
    } else if (sprite.y >= kBurstY) {
        gfx::restoreUnder(sprite);
        play::groundBlast.x = wrapAdd(sprite.x, -6);
        play::groundBlast.y = wrapAdd(play::playerGun.y, 6);
        play::detonateGroundBlast();
        gfx::setSpriteSize16();
        endBomb(bomb, *rules.owner);
    }
    gfx::setSpriteSize24();
}

}  // namespace

void updateBomberHeli() {
    updateBomber(kBomberHeli);
}

void updateLeftBomber() {
    updateBomber(kLeftBomber);
}

void updateHeliBomb() {
    updateBomb(kHeliBomb);
}

void updateBomberBomb() {
    updateBomb(kBomberBomb);
}

}  // namespace rounds
