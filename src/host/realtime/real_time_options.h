// What a run asks of a host that keeps to real time, whichever it is.
#pragma once

#include <optional>

#include "host/headless/input_script.h"
#include "host/realtime/input_recorder.h"

namespace host {

struct RealTimeOptions {
    bool sound = true;
    // Whether the game goes on while the host is away.
    bool keepRunning = false;
    // Where the player's input is written down, if anywhere.
    InputRecorder* recorder = nullptr;
    // The input to play instead of the player's; the run ends as a headless
    // one does when it is used up.
    std::optional<InputScript> replay;
};

}  // namespace host
