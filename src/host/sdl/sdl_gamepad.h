// SDL's game controllers, plugged in at any time, as keys (pad_keys.h).
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <map>
#include <vector>

#include "host/common/pad_keys.h"
#include "host/sdl/sdl_keys.h"

namespace host {

// The key a control stands for; SDL_SCANCODE_UNKNOWN for none. `answering`
// is true while the game waits for yes or no.
inline SDL_Scancode padKey(PadControl control, bool answering) {
    return static_cast<SDL_Scancode>(padKeyUsage(control, answering));
}

class Gamepads {
  public:
    // The stick counts as pushed past `deadZonePercent` of its travel.
    explicit Gamepads(int deadZonePercent = 50);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // The bytes a controller event sends; other events send nothing.
    std::vector<SetOneBytes> handle(const SDL_Event& event, bool answering);
    std::vector<SetOneBytes> releaseAll();

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        PadKeys keys;
    };

    void open(int deviceIndex);
    void close(SDL_JoystickID id, std::vector<SetOneBytes>& sent);

    bool started_ = false;
    int deadZonePercent_;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace host
