// The machine's host in a web page: the canvas for the picture and the text
// screens, the page's keys and pad, WebAudio, real time. Its waits give the
// browser control (Asyncify), so the game's blocking loops stay as they are.
#pragma once

#include <memory>
#include <optional>

#include "host/headless/input_script.h"
#include "machine/host.h"

namespace host {

struct WebOptions {
    bool sound = true;
    // Whether the game goes on while the page is hidden.
    bool keepRunning = false;
    // The input to play instead of the player's; the run ends as a headless
    // one does when it is used up.
    std::optional<InputScript> replay;
};

std::unique_ptr<machine::Host> makeWebHost(const WebOptions& options);

}  // namespace host
