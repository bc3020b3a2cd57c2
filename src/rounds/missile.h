// Round 1's missile: launched from the missile helicopter, it flies down at
// a slant toward the side where the gun stood and destroys it on contact.
#pragma once

namespace rounds {

void updateMissile();

}  // namespace rounds
