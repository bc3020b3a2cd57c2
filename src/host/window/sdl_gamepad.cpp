/*
 * Turns SDL game controller events into the scan-code bytes of the keys their controls stand for.
 * handle() opens and closes pads, finds a pad by its instance id, and passes buttons straight to
 * set() and the left stick's axes through moveStick(). set() asks padKey() for the key, notes it
 * in the pad's held array and appends the bytes to the caller's list. Releases are made from that
 * array, not from the event's meaning at the time, so a press and its release name the same key.
 */
#include "host/window/sdl_gamepad.h"

namespace machine {

namespace {

// SDL reports an axis as -32768 to 32767; the dead zone is a percentage of the positive side.
constexpr int kStickTravel = 32767;

struct ButtonControl {
    SDL_GameControllerButton button;
    PadControl control;
};

constexpr ButtonControl kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::DpadRight},
    {SDL_CONTROLLER_BUTTON_A, PadControl::South},
    {SDL_CONTROLLER_BUTTON_B, PadControl::East},
    {SDL_CONTROLLER_BUTTON_START, PadControl::Start},
};

// False for a button that stands for no key.
bool buttonControl(Uint8 button, PadControl& control) {
    for (const ButtonControl& entry : kButtons) {
        if (entry.button == button) {
            control = entry.control;
            return true;
        }
    }
    // control is left untouched here, so a caller may read it only after true.
    return false;
}

}  // namespace

SDL_Scancode padKey(PadControl control, bool answering) {
    switch (control) {
        case PadControl::DpadUp:
        case PadControl::StickUp:
            return SDL_SCANCODE_UP;
        case PadControl::DpadDown:
        case PadControl::StickDown:
            return SDL_SCANCODE_DOWN;
        case PadControl::DpadLeft:
        case PadControl::StickLeft:
            return SDL_SCANCODE_LEFT;
        case PadControl::DpadRight:
        case PadControl::StickRight:
            return SDL_SCANCODE_RIGHT;
        case PadControl::South:
            return answering ? SDL_SCANCODE_Y : SDL_SCANCODE_SPACE;
        case PadControl::East:
            return answering ? SDL_SCANCODE_N : SDL_SCANCODE_ESCAPE;
        case PadControl::Start:
            return SDL_SCANCODE_TAB;
        // Count sizes the held array and is no control; it falls through to the unknown key.
        case PadControl::Count:
            break;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// With the default 50, 32767 * 50 / 100 gives 16383 as the press mark, and half of it, 8191, is
// the release mark. stickReleased_ is computed from stickPressed_, so the header must keep
// declaring stickPressed_ first.
Gamepads::Gamepads(int deadZonePercent)
    : stickPressed_(kStickTravel * deadZonePercent / 100), stickReleased_(stickPressed_ / 2) {
    // Pads already plugged in arrive as added devices too.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    // Controllers have to be closed while their subsystem is still running.
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void Gamepads::open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    // The added event carries a device index, which can shift as pads come and go. Later events
    // carry the instance id, so pads_ is keyed by that.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(id) != 0) {
        SDL_GameControllerClose(controller);  // opened once already
        return;
    }
    pads_[id].controller = controller;
}

void Gamepads::close(SDL_JoystickID id, std::vector<SetOneBytes>& sent) {
    auto found = pads_.find(id);
    if (found == pads_.end()) {
        return;
    }
    // Keys still down are released before the record goes, or pulling out a pad in mid-press would
    // leave them stuck in the game. The false for answering has no effect, since a release does
    // not look at it.
    for (size_t i = 0; i < found->second.held.size(); ++i) {
        set(found->second, static_cast<PadControl>(i), false, false, sent);
    }
    SDL_GameControllerClose(found->second.controller);
    pads_.erase(found);
}

// A press sends the key the control stands for now; its release sends the
// release of the key it pressed, even if the question has changed since.
void Gamepads::set(Pad& pad, PadControl control, bool down, bool answering,
                   std::vector<SetOneBytes>& sent) {
    SDL_Scancode& held = pad.held[static_cast<size_t>(control)];
    // Unknown means not held, which is also the zero a new Pad starts with. A second press or a
    // second release therefore matches neither branch and sends nothing.
    if (down && held == SDL_SCANCODE_UNKNOWN) {
        held = padKey(control, answering);
        sent.push_back(setOneBytes(held, true));
    } else if (!down && held != SDL_SCANCODE_UNKNOWN) {
        sent.push_back(setOneBytes(held, false));
        held = SDL_SCANCODE_UNKNOWN;
    }
}

void Gamepads::moveStick(Pad& pad, PadControl negative, PadControl positive, int value,
                         bool answering, std::vector<SetOneBytes>& sent) {
    for (PadControl control : {negative, positive}) {
        // With marks 16383 and 8191, a value of -20000 is 20000 for the negative side, which is
        // pressed, and -20000 for the positive side, which is released. A value of 10000 lies
        // between the marks and leaves the positive side as it was.
        const int pushed = control == negative ? -value : value;
        if (pushed > stickPressed_) {
            set(pad, control, true, answering, sent);
        } else if (pushed < stickReleased_) {
            set(pad, control, false, answering, sent);
        }
    }
}

std::vector<SetOneBytes> Gamepads::handle(const SDL_Event& event, bool answering) {
    std::vector<SetOneBytes> sent;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which, sent);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto found = pads_.find(event.cbutton.which);
            PadControl control;
            if (found != pads_.end() && buttonControl(event.cbutton.button, control)) {
                set(found->second, control, event.type == SDL_CONTROLLERBUTTONDOWN, answering,
                    sent);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto found = pads_.find(event.caxis.which);
            if (found == pads_.end()) {
                break;
            }
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                moveStick(found->second, PadControl::StickLeft, PadControl::StickRight,
                          event.caxis.value, answering, sent);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // SDL's vertical axis grows downwards, so up is the negative side.
                moveStick(found->second, PadControl::StickUp, PadControl::StickDown,
                          event.caxis.value, answering, sent);
            }
            break;
        }
        default:
            break;
    }
    return sent;
}

std::vector<SetOneBytes> Gamepads::releaseAll() {
    std::vector<SetOneBytes> sent;
    for (auto& [id, pad] : pads_) {
        // The pads stay open. A button let go later finds nothing held and sends nothing, while a
        // stick still pushed presses again at its next motion past the mark.
        for (size_t i = 0; i < pad.held.size(); ++i) {
            set(pad, static_cast<PadControl>(i), false, false, sent);
        }
    }
    return sent;
}

}  // namespace machine
