/*
 * Turns SDL's game controller events into key bytes, with a separate PadKeys for each pad so that
 * their held controls are tracked apart. handle() is the way in: devices coming and going change
 * pads_ through open() and close(), while buttons and the left stick go to the pad that sent them.
 * pads_ owns the open controllers and is keyed by SDL's instance id, which the later events carry.
 */
#include "host/sdl/sdl_gamepad.h"

namespace host {

namespace {

struct ButtonControl {
    SDL_GameControllerButton button;
    PadControl control;
};

// Buttons missing here are ignored. The stick's directions are not listed because they come from
// axis events.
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
    // `control` is written only on a match; handle() passes it in unset and reads it only after
    // true.
    for (const ButtonControl& entry : kButtons) {
        if (entry.button == button) {
            control = entry.control;
            return true;
        }
    }
    return false;
}

}  // namespace

Gamepads::Gamepads(int deadZonePercent) : deadZonePercent_(deadZonePercent) {
    // Pads already plugged in arrive as added devices too.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    // Controllers are closed while their subsystem still runs. No key bytes come from here, so
    // held keys are let go through releaseAll() beforehand.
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
    // The device index shifts as pads come and go, so it serves only for opening; the instance id
    // stays with the pad while it is plugged in.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(id) != 0) {
        // SDL counts the openings of a controller, so this gives back only the extra one and the
        // pad in pads_ stays open.
        SDL_GameControllerClose(controller);  // opened once already
        return;
    }
    pads_.emplace(id, Pad{controller, PadKeys(deadZonePercent_)});
}

void Gamepads::close(SDL_JoystickID id, std::vector<SetOneBytes>& sent) {
    auto found = pads_.find(id);
    if (found == pads_.end()) {
        return;
    }
    // Must come before the erase: the record of what the pad holds down goes with it, and those
    // keys would stay pressed.
    found->second.keys.releaseAll(sent);
    SDL_GameControllerClose(found->second.controller);
    pads_.erase(found);
}

std::vector<SetOneBytes> Gamepads::handle(const SDL_Event& event, bool answering) {
    std::vector<SetOneBytes> sent;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index in this event, but an instance id in the removal below and
            // in the button and axis events.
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
                found->second.keys.set(control, event.type == SDL_CONTROLLERBUTTONDOWN, answering,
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
                // One signed value covers both directions, negative for left, and for up on the
                // other axis, so the two controls are passed together.
                found->second.keys.moveStick(PadControl::StickLeft, PadControl::StickRight,
                                             event.caxis.value, answering, sent);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                found->second.keys.moveStick(PadControl::StickUp, PadControl::StickDown,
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
    // The pads stay open and go on sending; only the keys they hold are let go.
    std::vector<SetOneBytes> sent;
    for (auto& [id, pad] : pads_) {
        pad.keys.releaseAll(sent);
    }
    return sent;
}

}  // namespace host
