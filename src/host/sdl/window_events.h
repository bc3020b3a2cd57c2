// Which of SDL's events belong to the window itself rather than to the game.
#pragma once

#include <SDL2/SDL.h>

namespace host {

// Alt+Enter and F11: full screen on and off.
bool isFullscreenToggle(const SDL_KeyboardEvent& key);

// F7, F8 and F9: the volume down and up, the sound off and on.
bool isSoundLevelKey(const SDL_KeyboardEvent& key);

// A modifier key, or any key while a modifier other than the locks is held.
bool isModifier(const SDL_KeyboardEvent& key);

// What the window looks after whatever the game is doing: its closing,
// uncovering, focus and size, pads coming and going, and its own keys (full
// screen, the screenshot, the sound's level), which never reach the game.
bool isWindowBusiness(const SDL_Event& event);

}  // namespace host
