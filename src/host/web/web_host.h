// The machine's host in a web page: the canvas for the picture and the text
// screens, the page's keys and pad, WebAudio, real time. Its waits give the
// browser control (Asyncify), so the game's blocking loops stay as they are.
#pragma once

#include <memory>

#include "host/realtime/real_time_options.h"
#include "machine/host.h"

namespace host {

// The page asks nothing of its own.
using WebOptions = RealTimeOptions;

std::unique_ptr<machine::Host> makeWebHost(const WebOptions& options);

}  // namespace host
