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
    if (symbol == SDLK_y) {
        return SDL_SCANCODE_Y;
    }
    if (symbol == SDLK_n) {
        return SDL_SCANCODE_N;
    }
    // A layout that puts another letter or sign here answers nothing with it.
    if ((key == SDL_SCANCODE_Y || key == SDL_SCANCODE_N) && symbol != SDLK_UNKNOWN) {
        return symbol >= SDLK_a && symbol <= SDLK_z
                   ? static_cast<SDL_Scancode>(SDL_SCANCODE_A + (symbol - SDLK_a))
                   : SDL_SCANCODE_UNKNOWN;
    }
    return key;
}

}  // namespace host
