// The window's options, put together by the window itself from what a run's
// command line asks of it.
#pragma once

#include <string>

#include "host/sdl/window_host.h"

namespace host {

// `asked`, as the command line set it, completed with what is the window's
// own: the player's settings, read from `configFile` (empty: their usual
// file), whose keep_running keeps it running too; where its place is kept;
// and whether the text screens are drawn in it.
WindowOptions playerWindowOptions(WindowOptions asked, const std::string& configFile);

}  // namespace host
