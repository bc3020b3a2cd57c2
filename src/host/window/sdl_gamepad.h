// Game controllers, plugged in at any time, as keys: the d-pad and the left
// stick are the grey arrows, south is Space (Y at a question), east is Esc
// (N at a question), Start is Tab. A pad press reaches the game as the
// scan codes of its key, exactly as the keyboard sends them.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <map>
#include <vector>

#include "host/window/sdl_keys.h"

namespace machine {

enum class PadControl {
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    StickUp,
    StickDown,
    StickLeft,
    StickRight,
    South,
    East,
    Start,
    Count
};

// The key a control stands for; SDL_SCANCODE_UNKNOWN for none. `answering`
// is true while the game waits for yes or no.
SDL_Scancode padKey(PadControl control, bool answering);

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
    // The key each control of one pad holds down, if any.
    using HeldControls = std::array<SDL_Scancode, static_cast<size_t>(PadControl::Count)>;

    struct Pad {
        SDL_GameController* controller = nullptr;
        HeldControls held{};
    };

    void open(int deviceIndex);
    void close(SDL_JoystickID id, std::vector<SetOneBytes>& sent);
    void set(Pad& pad, PadControl control, bool down, bool answering,
             std::vector<SetOneBytes>& sent);
    void moveStick(Pad& pad, PadControl negative, PadControl positive, int value, bool answering,
                   std::vector<SetOneBytes>& sent);

    bool started_ = false;
    // A stick counts as pushed past the first mark and as let go inside the
    // second, so that it does not flicker at the edge.
    int stickPressed_;
    int stickReleased_;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace machine
