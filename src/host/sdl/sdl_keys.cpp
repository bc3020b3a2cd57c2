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

SetOneBytes HeldKeys::press(SDL_Scancode key, SDL_Keycode symbol) {
    if (!inRange(key)) {
        return {};
    }
    // A repeat repeats what the first press sent, even if the layout changed.
    const SDL_Scancode sent =
        sentAs_[key] != SDL_SCANCODE_UNKNOWN ? sentAs_[key] : keySent(key, symbol, bindings_);
    SetOneBytes bytes = setOneBytes(sent, true);
    if (bytes.count > 0) {
        sentAs_[key] = sent;
    }
    return bytes;
}

SetOneBytes HeldKeys::release(SDL_Scancode key) {
    if (!inRange(key) || sentAs_[key] == SDL_SCANCODE_UNKNOWN) {
        return {};
    }
    const SDL_Scancode sent = sentAs_[key];
    sentAs_[key] = SDL_SCANCODE_UNKNOWN;
    return setOneBytes(sent, false);
}

std::vector<SetOneBytes> HeldKeys::releaseAll() {
    std::vector<SetOneBytes> released;
    for (int key = 0; key < SDL_NUM_SCANCODES; ++key) {
        if (sentAs_[key] != SDL_SCANCODE_UNKNOWN) {
            released.push_back(release(static_cast<SDL_Scancode>(key)));
        }
    }
    return released;
}

}  // namespace host
