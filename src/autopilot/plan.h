// The autopilot's choice for the next frame: where to move and whether to
// fire, from what it sees.
#pragma once

#include "autopilot/battlefield.h"

namespace autopilot {

struct Keys {
    bool left = false;
    bool right = false;
    bool fire = false;
};

Keys planKeys(const Battlefield& field);

}  // namespace autopilot
