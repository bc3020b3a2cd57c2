#include "autopilot/plan.h"

#include <climits>
#include <cstdlib>

namespace autopilot {

namespace {

constexpr int kGunStep = 7;
constexpr int kLeftmost = 68;
constexpr int kRightmost = 362;
constexpr int kShotStartY = -53;  // where a new shot is first drawn
constexpr int kShotStep = 6;
constexpr int kShotFrames = 26;
constexpr int kHitReach = 21;

// Where the gun stands at the hazard update k frames from now, heading for
// `goal`: it moves in the gun updates of the frames before.
int gunAt(int from, int goal, int k) {
    const int travel = kGunStep * (k - 1);
    if (goal > from) {
        return from + (goal - from < travel ? goal - from : travel);
    }
    return from - (from - goal < travel ? from - goal : travel);
}

int firstStrike(const Battlefield& field, int goal) {
    for (const Strike& strike : field.strikes) {
        if (std::abs(gunAt(field.gunX, goal, strike.frames) - strike.x) < strike.reach) {
            return strike.frames;
        }
    }
    return INT_MAX;
}

// Frames from the fire until the shot from `gunX`, fired `wait` frames from
// now, meets the target; INT_MAX when it misses.
int framesToHit(const Target& target, int gunX, int wait) {
    for (int j = 0; j < kShotFrames; ++j) {
        const int shotY = kShotStartY - kShotStep * j;
        const int x = target.x + target.vx * (wait + j);
        const int y = target.y + target.vy * (wait + j);
        if (std::abs(gunX - x) < kHitReach && std::abs(shotY - y) < kHitReach) {
            return j;
        }
    }
    return INT_MAX;
}

int stepsTo(int from, int to) {
    return (std::abs(to - from) + kGunStep - 1) / kGunStep;
}

// The gun position from which a target is soonest hit; aircraft first.
int huntingGoal(const Battlefield& field) {
    int best = field.gunX;
    int bestCost = INT_MAX;
    for (const Target& target : field.targets) {
        for (int x = kLeftmost; x <= kRightmost; x += kGunStep) {
            const int wait = stepsTo(field.gunX, x) > 1 ? stepsTo(field.gunX, x) : 1;
            const int flight = framesToHit(target, x, wait);
            if (flight == INT_MAX) {
                continue;
            }
            const int cost = wait + flight + (target.kill ? 0 : 20);
            if (cost < bestCost) {
                bestCost = cost;
                best = x;
            }
        }
    }
    if (field.bonusInPlay && bestCost > 12) {
        return field.bonusX;
    }
    return best;
}

// The safe gun position nearest the goal; with none safe, the one struck last.
int safeGoal(const Battlefield& field, int goal) {
    if (firstStrike(field, goal) == INT_MAX) {
        return goal;
    }
    int best = goal;
    int bestDistance = INT_MAX;
    int latestStrike = firstStrike(field, goal);
    for (int x = kLeftmost; x <= kRightmost; x += kGunStep) {
        const int strike = firstStrike(field, x);
        const int distance = std::abs(x - goal);
        if (strike == INT_MAX && (latestStrike != INT_MAX || distance < bestDistance)) {
            best = x;
            bestDistance = distance;
            latestStrike = INT_MAX;
        } else if (latestStrike != INT_MAX && strike > latestStrike) {
            best = x;
            latestStrike = strike;
        }
    }
    return best;
}

}  // namespace

Keys planKeys(const Battlefield& field) {
    Keys keys;
    const int goal = safeGoal(field, huntingGoal(field));
    keys.right = goal > field.gunX + kGunStep / 2;
    keys.left = goal < field.gunX - kGunStep / 2;
    const int next = field.gunX + (keys.right ? kGunStep : 0) - (keys.left ? kGunStep : 0);
    if (field.shotReady) {
        keys.fire = field.fireDelay <= 3;
        for (const Target& target : field.targets) {
            if (framesToHit(target, next, 1) != INT_MAX) {
                keys.fire = true;
            }
        }
    }
    return keys;
}

}  // namespace autopilot
