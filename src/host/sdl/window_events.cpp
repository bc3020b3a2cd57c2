/*
 * Classifies SDL events by scancode, the key's position and not its letter, and by the modifiers
 * held; isWindowBusiness joins the key tests with the window and pad events.
 */
#include "host/sdl/window_events.h"

namespace host {

bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
    return key.keysym.scancode == SDL_SCANCODE_F11 ||
           (key.keysym.scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT) != 0);
}

bool isSoundLevelKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    return code == SDL_SCANCODE_F7 || code == SDL_SCANCODE_F8 || code == SDL_SCANCODE_F9;
}

bool isModifier(const SDL_KeyboardEvent& key) {
    // Num Lock and Caps Lock are masked out, or every key would count as modified while one is on.
    // The scancodes from left Ctrl to right GUI are contiguous.
    return (key.keysym.mod & ~(KMOD_NUM | KMOD_CAPS)) != 0 ||
           (key.keysym.scancode >= SDL_SCANCODE_LCTRL && key.keysym.scancode <= SDL_SCANCODE_RGUI);
}

bool isWindowBusiness(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_WINDOWEVENT:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            return true;
        case SDL_KEYDOWN:
            return isFullscreenToggle(event.key) || isSoundLevelKey(event.key) ||
                   event.key.keysym.scancode == SDL_SCANCODE_F12;
        default:
            return false;
    }
}

}  // namespace host
