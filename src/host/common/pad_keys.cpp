/*
 * Translates controller buttons and stick movement into the scan code bytes of keys. moveStick
 * reduces an axis to two on/off controls and hands them to set, which sends bytes only when a
 * control changes state. held_ keeps the usage each control pressed, with 0 for a control that is
 * up.
 */
#include "host/common/pad_keys.h"

#include "host/common/usb_keys.h"

namespace host {

namespace {

constexpr int kStickTravel = 32767;

}  // namespace

// At 50 percent the marks are 16383 and 8191. stickReleased_ is computed from stickPressed_, so it
// must stay declared after it.
PadKeys::PadKeys(int deadZonePercent)
    : stickPressed_(kStickTravel * deadZonePercent / 100), stickReleased_(stickPressed_ / 2) {}

uint16_t padKeyUsage(PadControl control, bool answering) {
    switch (control) {
        case PadControl::DpadUp:
        case PadControl::StickUp:
            return kUsageUp;
        case PadControl::DpadDown:
        case PadControl::StickDown:
            return kUsageDown;
        case PadControl::DpadLeft:
        case PadControl::StickLeft:
            return kUsageLeft;
        case PadControl::DpadRight:
        case PadControl::StickRight:
            return kUsageRight;
        case PadControl::South:
            return answering ? kUsageY : kUsageSpace;
        case PadControl::East:
            return answering ? kUsageN : kUsageEscape;
        case PadControl::Start:
            return kUsageTab;
        case PadControl::Count:
            break;
    }
    return 0;
}

void PadKeys::set(PadControl control, bool down, bool answering, std::vector<SetOneBytes>& sent) {
    uint16_t& held = held_[static_cast<size_t>(control)];
    if (down && held == 0) {
        held = padKeyUsage(control, answering);
        sent.push_back(setOneBytesOfUsage(held, true));
    } else if (!down && held != 0) {
        sent.push_back(setOneBytesOfUsage(held, false));
        held = 0;
    }
}

void PadKeys::moveStick(PadControl negative, PadControl positive, int value, bool answering,
                        std::vector<SetOneBytes>& sent) {
    for (PadControl control : {negative, positive}) {
        // As an int, -32768 negates to 32768 without overflow.
        const int pushed = control == negative ? -value : value;
        // With the default marks, from 8191 to 16383 neither branch runs and the control keeps its
        // state.
        if (pushed > stickPressed_) {
            set(control, true, answering, sent);
        } else if (pushed < stickReleased_) {
            set(control, false, answering, sent);
        }
    }
}

void PadKeys::releaseAll(std::vector<SetOneBytes>& sent) {
    // `answering` has no effect on a release, so false serves here.
    for (size_t i = 0; i < held_.size(); ++i) {
        set(static_cast<PadControl>(i), false, false, sent);
    }
}

}  // namespace host
