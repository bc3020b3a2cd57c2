// PC keyboard scan codes (set 1) for SDL's physical key positions.
#pragma once

#include <SDL2/SDL_scancode.h>

#include <array>
#include <cstdint>
#include <vector>

namespace machine {

// The bytes one key event sends: the E0h prefix for the grey keys, then the
// key's code, with bit 7 set on release.
struct SetOneBytes {
    uint8_t count = 0;
    uint8_t bytes[2] = {};
};

// Empty for a key the PC keyboard does not have, and for the keys that the
// window and the desktop keep for their shortcuts.
SetOneBytes setOneBytes(SDL_Scancode key, bool pressed);

// Which keys are down, so that every one of them can be let go when the
// window loses the keyboard.
class HeldKeys {
  public:
    // Auto-repeat comes here too and repeats the press code.
    SetOneBytes press(SDL_Scancode key);
    // Empty for a key that was not seen going down.
    SetOneBytes release(SDL_Scancode key);
    std::vector<SetOneBytes> releaseAll();

  private:
    std::array<bool, SDL_NUM_SCANCODES> held_{};
};

}  // namespace machine
