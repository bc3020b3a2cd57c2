#include "host/sdl/sdl_keys.h"

namespace host {

namespace {

bool inRange(SDL_Scancode key) {
    return key >= 0 && key < SDL_NUM_SCANCODES;
}

}  // namespace

// SDL's scancodes are the keys' USB usages.
SetOneBytes setOneBytes(SDL_Scancode key, bool pressed) {
    return setOneBytesOfUsage(static_cast<uint16_t>(key), pressed);
}

SDL_Scancode keySent(SDL_Scancode key, SDL_Keycode symbol, const KeyBindings& bindings) {
    if (!inRange(key)) {
        return key;
    }
    if (bindings[key] != SDL_SCANCODE_UNKNOWN) {
        return bindings[key];
    }
    // SDL's keycode of a letter key is its letter in lower case.
    return static_cast<SDL_Scancode>(
        usageByLabel(static_cast<uint16_t>(key),
                     symbol == SDLK_UNKNOWN ? kLabelUnknown : static_cast<char32_t>(symbol)));
}

}  // namespace host
