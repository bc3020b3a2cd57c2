// One game on a host, watched and played as the command line asks: what the
// programs of every platform share.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "host/headless/input_script.h"
#include "machine/host.h"
#include "machine/machine.h"

namespace app {

constexpr int kOutputFailed = 2;
constexpr machine::TimeOfDay kHeadlessStart{12, 0, 0, 0};

// Before a run reads anything: a record that a kill cut short is made
// whole, and the game's files are checked before the title screen. False,
// once what is missing has been named, when the game cannot start.
bool gameFilesReady();

// When a run in real time starts: as the command line says, else at noon
// for one that is recorded or replayed, as a headless run does, so that the
// game's waits on the clock fall the same way; else now.
machine::TimeOfDay realTimeStart(const CommandLine& line);

// The game on `host`, watched by the play trace and played by the autopilot
// when the command line asks for them; `written` turns false when the trace
// could not be written.
int runWatched(machine::Host& host, const CommandLine& line, machine::TimeOfDay start,
               bool& written);

// The script a file holds; nothing, after a line on the error stream, when
// it cannot be read or makes no sense. An empty path gives an empty script.
std::optional<host::InputScript> readScript(const std::string& path);

// Gives the host a run is to call, given the host that serves it: a relay
// of the caller's around it, or the host itself.
using HostAround = std::function<machine::Host&(machine::Host&)>;

// The host itself, for a run with nothing around it.
machine::Host& hostItself(machine::Host& host);

// A headless run as the command line asks, through `around`.
int runHeadless(const CommandLine& line, const HostAround& around);

// The status itself, after a line for a run stopped by a signal.
int reportStop(int status);

}  // namespace app
