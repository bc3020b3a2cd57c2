#include "rounds/troop_planes.h"

#include "play/playfield.h"
#include "play/wrapping.h"
#include "state/game_state.h"

namespace rounds {

TroopPlane troopPlanes[kTroopPlanes]{};

namespace {

using play::wrapAdd;
using state::game;

struct Route {
    int16_t diveX;  // pattern 0's start x and target height
    int16_t diveTargetY;
    int16_t passY;    // patterns 1 and 2 start at this height
    int16_t turnX;    // pattern 2
    int16_t pullUpX;  // pattern 3's start x and target height
    int16_t pullUpTargetY;
};

constexpr int kRouteRows = 6;

struct PlaneRules {
    int16_t spawnDelay;     // a run begins once the timer taken exceeds it
    int16_t dropThreshold;  // paratroopers while the raised timer exceeds it
    int16_t climbX;         // pattern 0 climbs away from here
    Route routes[kRouteRows];
};

// In update order.
constexpr PlaneRules kPlanes[kTroopPlanes] = {
    {50,
     70,
     287,
     {{140, -78, -152, 177, 140, -78},
      {140, -93, -152, 132, 140, -93},
      {120, -78, -112, 174, 150, -78},
      {160, -132, -142, 192, 160, -132},
      {180, -81, -172, 261, 180, -81},
      {230, -105, -90, 201, 230, -105}}},
    {60,
     80,
     278,
     {{130, -93, -94, 90, 150, -105},
      {220, -105, -94, 90, 240, -105},
      {130, -93, -152, 123, 150, -93},
      {110, -78, -112, 165, 160, -78},
      {150, -132, -142, 183, 170, -132},
      {160, -81, -172, 252, 190, -81}}},
    {70,
     90,
     260,
     {{140, -81, -172, 261, 180, -81},
      {180, -81, -172, 261, 180, -81},
      {230, -105, -100, 201, 230, -105},
      {140, -93, -152, 132, 140, -93},
      {120, -78, -112, 174, 150, -78},
      {160, -132, -142, 192, 160, -132}}},
    {80,
     100,
     251,
     {{150, -81, -142, 192, 180, -132},
      {150, -72, -142, 192, 160, -132},
      {210, -105, -172, 261, 180, -81},
      {120, -93, -94, 201, 230, -105},
      {100, -78, -152, 132, 140, -93},
      {140, -132, -112, 174, 150, -78}}},
};

constexpr int16_t kDiveStartY = -192;
constexpr int16_t kTopEscapeY = -199;
constexpr int16_t kPatterns = 4;

struct Flight {
    TroopPlane& plane;
    const PlaneRules& rules;
    int k;
    gfx::Sprite& sprite() { return plane.sprite; }
    const Route& route() { return rules.routes[plane.routeStep]; }
    void move(int dx, int dy) {
        plane.sprite.x = wrapAdd(plane.sprite.x, dx);
        plane.sprite.y = wrapAdd(plane.sprite.y, dy);
    }
    void show(int16_t frame) { plane.sprite.currentFrame = frame; }
    // The plane's paratrooper goes while the condition holds; one already
    // falling is not disturbed.
    void release() {
        if (plane.planeTimer > rules.dropThreshold) {
            troopers[k].active = 1;
        }
    }
};

// Dive, level out at the target height, climb away from climbX.
bool flyDive(Flight& f) {
    TroopPlane& p = f.plane;
    if (p.started == 0) {
        f.sprite().x = f.route().diveX;
        p.targetY = f.route().diveTargetY;
        p.routeStep = wrapAdd(p.routeStep, 1);
        if (p.routeStep > kRouteRows - 1) {
            p.routeStep = 0;
        }
        f.sprite().y = kDiveStartY;
        f.show(7);
        p.started = 1;
    }
    if (p.climbing == 0 && f.sprite().y < p.targetY) {
        f.move(1, 3);
    }
    if (f.sprite().y == p.targetY) {
        f.show(0);
        f.move(3, 0);
        f.release();
    }
    if (f.sprite().x >= f.rules.climbX) {
        p.climbing = 1;
        f.show(1);
        f.move(1, -3);
    }
    return f.sprite().y <= kTopEscapeY || f.sprite().x >= 360;
}

// A low pass from the left with a dip and a climb back.
bool flyLowPass(Flight& f) {
    TroopPlane& p = f.plane;
    if (p.started == 0) {
        f.sprite().x = 70;
        f.sprite().y = f.route().passY;
        f.show(0);
        p.started = 1;
    }
    f.move(3, 0);
    f.release();
    const int16_t x = f.sprite().x;
    if (x == 100) {
        f.show(3);
        f.move(0, 1);
        p.descending = 1;
    }
    if (p.descending) {
        f.show(3);
        f.move(0, 1);
    }
    if (x == 160) {
        f.show(2);
        p.descending = 0;
    }
    if (x == 247) {
        f.show(1);
        p.rising = 1;
    }
    if (p.rising) {
        f.move(0, -1);
    }
    if (x == 301) {
        f.show(0);
        p.rising = 0;
    }
    return f.sprite().x >= 365;
}

// A pass from the right that turns into a climb at turnX. After the turn x
// is no longer 360 less a multiple of 3, so it turns once.
bool flyTurn(Flight& f) {
    TroopPlane& p = f.plane;
    if (p.started == 0) {
        f.sprite().x = 360;
        p.turnX = f.route().turnX;
        f.sprite().y = f.route().passY;
        f.show(8);
        p.started = 1;
    }
    f.move(-3, 0);
    f.release();
    if (f.sprite().x == p.turnX) {
        f.move(-1, -1);
        p.turned = 1;
    }
    if (p.turned) {
        f.move(0, -3);
        f.show(10);
    }
    return f.sprite().y <= kTopEscapeY || f.sprite().x <= 60;
}

// Straight down to the target height, then up again, dropping on the climb.
bool flyPullUp(Flight& f) {
    TroopPlane& p = f.plane;
    if (p.started == 0) {
        f.sprite().x = f.route().pullUpX;
        p.targetY = f.route().pullUpTargetY;
        f.sprite().y = kDiveStartY;
        f.show(4);
        p.started = 1;
    }
    if (p.climbing == 0 && f.sprite().y < p.targetY) {
        f.move(0, 3);
    }
    if (f.sprite().y == p.targetY) {
        f.show(10);
        f.move(0, -3);
        p.climbing = 1;
    }
    if (p.climbing) {
        f.show(10);
        f.move(1, -3);
        f.release();
    }
    return f.sprite().y <= kTopEscapeY;
}

using Pattern = bool (*)(Flight&);
constexpr Pattern kPatternsInTurn[kPatterns] = {flyDive, flyLowPass, flyTurn, flyPullUp};

void clearRun(TroopPlane& plane) {
    plane.active = 0;
    plane.planeTimer = 0;
    plane.started = 0;
    plane.climbing = 0;
    plane.descending = 0;
    plane.rising = 0;
    plane.turned = 0;
}

void nextPattern(TroopPlane& plane) {
    plane.flightPattern = wrapAdd(plane.flightPattern, 1);
    if (plane.flightPattern >= kPatterns) {
        plane.flightPattern = 0;
    }
}

}  // namespace

void updateTroopPlane(int k) {
    TroopPlane& plane = troopPlanes[k];
    if (play::takeAndRaise(plane.planeTimer) <= kPlanes[k].spawnDelay) {
        return;
    }
    gfx::setSpriteSize16();
    plane.active = 1;
    Flight flight{plane, kPlanes[k], k};
    // flightPattern only ever holds 0-3.
    const bool escaped = kPatternsInTurn[plane.flightPattern & 3](flight);
    gfx::saveUnder(plane.sprite);
    if (escaped) {
        game.escaped = wrapAdd(game.escaped, 1);
        clearRun(plane);
        play::parkSprite(plane.sprite);
        nextPattern(plane);
    }
    gfx::setSpriteSize24();
}

void clearShotTroopPlane(int k) {
    clearRun(troopPlanes[k]);
    nextPattern(troopPlanes[k]);
}

void resetTroopPlane(int k) {
    clearRun(troopPlanes[k]);
    play::parkSprite(troopPlanes[k].sprite);
}

}  // namespace rounds
