// Game controllers as keys: the d-pad and the left stick are the grey
// arrows, south is Space (Y at a question), east is Esc (N at a question),
// Start is Tab. A pad press reaches the game as the scan codes of its key,
// exactly as the keyboard sends them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/common/key_positions.h"

namespace host {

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

// The USB usage of the key a control stands for; 0 for none. `answering`
// is true while the game waits for yes or no.
uint16_t padKeyUsage(PadControl control, bool answering);

// The keys one pad holds down.
class PadKeys {
  public:
    // The stick counts as pushed past `deadZonePercent` of its travel.
    explicit PadKeys(int deadZonePercent = 50);

    // A press sends the key the control stands for now; its release sends
    // the release of the key it pressed, even if the question has changed
    // since.
    void set(PadControl control, bool down, bool answering, std::vector<SetOneBytes>& sent);
    // A stick's axis from -32768 to 32767, negative towards `negative`.
    void moveStick(PadControl negative, PadControl positive, int value, bool answering,
                   std::vector<SetOneBytes>& sent);
    void releaseAll(std::vector<SetOneBytes>& sent);

  private:
    // A stick counts as pushed past the first mark and as let go inside the
    // second, so that it does not flicker at the edge.
    int stickPressed_;
    int stickReleased_;
    std::array<uint16_t, static_cast<size_t>(PadControl::Count)> held_{};
};

}  // namespace host
