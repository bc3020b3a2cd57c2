// PC keyboard scan codes (set 1) for SDL's physical key positions, which
// are USB HID usages.
#pragma once

#include <SDL2/SDL_scancode.h>

#include "host/common/key_positions.h"

namespace machine {

inline SetOneBytes setOneBytes(SDL_Scancode key, bool pressed) {
    return setOneBytesOfUsage(static_cast<uint16_t>(key), pressed);
}

static_assert(SDL_NUM_SCANCODES <= kKeyUsages, "every scancode has a place among the held keys");

}  // namespace machine
