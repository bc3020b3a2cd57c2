// What the autopilot sees of a round after a frame's updates: the gun, the
// shot, what it can shoot at and where the hazards will strike.
#pragma once

#include <cstdint>
#include <vector>

namespace autopilot {

// Something the shot can hit, moving in a straight line at (vx, vy).
struct Target {
    int x;
    int y;
    int vx;
    int vy;
    bool kill;  // counts toward the round's target
};

// k frames from now, the gun must not stand less than `reach` across from x.
struct Strike {
    int frames;
    int x;
    int reach;
};

struct Battlefield {
    int gunX = 0;
    bool shotReady = false;  // no shot in flight at the next gun update
    int fireDelay = 0;
    std::vector<Target> targets;
    std::vector<Strike> strikes;
    bool bonusInPlay = false;
    int bonusX = 0;
};

// Round 1 or 5, from the game's records; `previous` holds each target's
// last position so that its speed can be told.
class BattlefieldReader {
  public:
    Battlefield read(int round);

  private:
    struct Seen {
        const void* record;
        int x;
        int y;
    };
    void addTarget(Battlefield& field, const void* record, int x, int y, bool kill);
    std::vector<Seen> seen_;
    std::vector<Seen> previous_;
};

}  // namespace autopilot
