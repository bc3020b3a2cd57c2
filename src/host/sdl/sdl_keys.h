// PC keyboard scan codes (set 1) for SDL's physical key positions, with the
// player's own keys and the answer letters of the player's layout.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <array>
#include <cstdint>

#include "host/common/key_positions.h"

namespace host {

// Empty for a key the PC keyboard does not have, and for the keys that the
// window and the desktop keep for their shortcuts.
SetOneBytes setOneBytes(SDL_Scancode key, bool pressed);

// The keys the player gave to an action: each stands for the action's own
// key (SDL_SCANCODE_UNKNOWN where a key stands for nothing of the kind).
using KeyBindings = std::array<SDL_Scancode, SDL_NUM_SCANCODES>;

// The key whose code a key event sends: a key of the player's own sends its
// action's key; a key labelled Y or N sends Y or N wherever it sits, and the
// key in Y's or N's place labelled with another letter sends that letter (and
// one labelled with no letter sends nothing), so that the questions are
// answered by the label; every other key is itself. SDLK_UNKNOWN: no label
// known, the place decides.
SDL_Scancode keySent(SDL_Scancode key, SDL_Keycode symbol, const KeyBindings& bindings);

}  // namespace host
