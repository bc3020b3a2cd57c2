// The host that players use: the game's window, its keys, sound and real
// time, and the terminal the program was started from as the text console.
#pragma once

#include <memory>
#include <string>

#include "host/common/local_time.h"
#include "host/realtime/real_time_options.h"
#include "host/sdl/settings.h"
#include "machine/host.h"
#include "machine/machine.h"

namespace host {

struct WindowOptions : RealTimeOptions {
    // A line at the end on how the sound's queue fared.
    bool verbose = false;
    // The player's keys, pad, sound level and window; keepRunning stands in
    // for theirs.
    Settings settings = defaultSettings();
    // Where the window's place is kept from one game to the next; empty:
    // nowhere.
    std::string placeFile;
    // The text screens in the window, typed into there, instead of in the
    // terminal; the last one stays until a key is pressed.
    bool textInWindow = false;
};

// The window itself opens only when the game sets mode 19. Destroying the
// host closes the window and puts the terminal back as it was found.
std::unique_ptr<machine::Host> makeWindowHost(const WindowOptions& options);

// True when nobody can type at standard input: it is not a terminal, a pipe
// or a file, as when the program is started from a desktop launcher.
bool noTerminalToTypeIn();

}  // namespace host
