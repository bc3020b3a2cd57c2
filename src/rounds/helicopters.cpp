/*
 * Flies two helicopters across round 1 with one shared routine, driven by a rules row for each
 * that holds its delay, heights, speed and arming window. Each call raises a helicopter's timer;
 * past the delay the flight is placed once, then it may arm its payload, bobs unless level, and
 * moves right until it escapes. A payload is only flagged active here: its own update places it
 * afterwards, from the carrier's moved position.
 */
#include "rounds/helicopters.h"

#include <climits>

#include "play/playfield.h"
#include "play/wrapping.h"
#include "rounds/round1_enemies.h"
#include "state/game_state.h"

namespace rounds {

namespace {

using play::wrapAdd;
using state::game;

constexpr int16_t kKeepLevelFlight = -1;

struct StartHeight {
    int16_t y;
    int16_t levelFlight;  // or kKeepLevelFlight
};

// The first row keeps whatever levelFlight the last flight left. Steps run from 0 to 6 and then
// back to 1, so that row is used again only after altitudeStep is reset to 0.
constexpr StartHeight kMissileHeliHeights[] = {
    {-135, kKeepLevelFlight}, {-185, 0}, {-160, 0}, {-135, 0}, {-110, 1}, {-85, 0}, {-85, 1}};
constexpr StartHeight kTrooperHeliHeights[] = {{-85, 0}, {-160, 0}, {-185, 1},
                                               {-85, 0}, {-135, 0}, {-110, 0}};

struct HelicopterRules {
    Helicopter* self;
    Payload* payload;
    int16_t startDelay;  // flies once the timer taken exceeds it
    const StartHeight* heights;
    int16_t lastStep;  // after the raise, a step above it wraps to wrapStep
    int16_t wrapStep;
    int16_t armAfter;   // arms while the raised timer exceeds this
    int16_t armAboveX;  // and the x before the move lies strictly between these
    int16_t armBelowX;
    int16_t speed;
    bool descentClearsClimb;
};

// In update order.
const HelicopterRules kHelicopters[] = {
    {&missileHeli, &missile, 50, kMissileHeliHeights, 6, 1, 70, INT16_MIN, INT16_MAX, 3, true},
    {&trooperHeli, &paratrooper, 60, kTrooperHeliHeights, 5, 0, INT16_MIN, 80, 360, 2, false},
};

constexpr int16_t kStartX = 70;
constexpr int16_t kEscapeX = 365;
constexpr int16_t kBobLow = -72;
constexpr int16_t kBobHigh = -191;

// Down to -72, up to -190, and down again.
void bob(Helicopter& heli, bool descentClearsClimb) {
    gfx::Sprite& sprite = heli.sprite;
    // Tested before the move: entering at -72 with climbState 0 makes it 1, and this same frame
    // climbs to -73.
    if (sprite.y >= kBobLow) {
        heli.climbState = wrapAdd(heli.climbState, 1);
    }
    if (heli.climbState == 1) {
        sprite.y = wrapAdd(sprite.y, -1);
    } else {
        sprite.y = wrapAdd(sprite.y, 1);
        if (descentClearsClimb) {
            heli.climbState = 0;
        }
    }
    // The climbing step from -190 to -191 is taken back at once and climbState drops from 1 to 0,
    // so the next frame descends.
    if (sprite.y <= kBobHigh) {
        sprite.y = wrapAdd(sprite.y, 1);
        heli.climbState = wrapAdd(heli.climbState, -1);
    }
}

void placeFlight(Helicopter& heli, const HelicopterRules& rules) {
    heli.sprite.x = kStartX;
    const StartHeight& start = rules.heights[heli.altitudeStep];
    heli.sprite.y = start.y;
    if (start.levelFlight != kKeepLevelFlight) {
        heli.levelFlight = start.levelFlight;
    }
    heli.altitudeStep = wrapAdd(heli.altitudeStep, 1);
    if (heli.altitudeStep > rules.lastStep) {
        heli.altitudeStep = rules.wrapStep;
    }
    heli.started = 1;
}

void updateHelicopter(const HelicopterRules& rules) {
    Helicopter& heli = *rules.self;
    if (play::takeAndRaise(heli.timer) <= rules.startDelay) {
        return;
    }
    if (heli.started == 0) {
        placeFlight(heli, rules);
    }
    heli.active = 1;
    // For the missile helicopter, the flight's first frame takes 51 and leaves 52, so the raised
    // timer reaches 71 on frame 20, with x at 127 before the move.
    if (heli.timer > rules.armAfter && heli.sprite.x > rules.armAboveX &&
        heli.sprite.x < rules.armBelowX) {
        rules.payload->active = 1;
    }
    if (heli.levelFlight == 0) {
        bob(heli, rules.descentClearsClimb);
    }
    heli.sprite.x = wrapAdd(heli.sprite.x, rules.speed);
    gfx::saveUnder(heli.sprite);
    if (heli.sprite.x > kEscapeX) {
        heli.active = 0;
        play::parkSprite(heli.sprite);
        heli.started = 0;
        heli.timer = 0;
        game.escaped = wrapAdd(game.escaped, 1);
    }
}

}  // namespace

void updateHelicopters() {
    missileHeli.sprite.currentFrame = 3;
    trooperHeli.sprite.currentFrame = 3;
    gfx::setSpriteSize16();
    for (const HelicopterRules& rules : kHelicopters) {
        updateHelicopter(rules);
    }
    gfx::setSpriteSize24();
}

}  // namespace rounds
