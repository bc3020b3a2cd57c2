// The whole run, from the title screen to the closing screen.
#pragma once

namespace shell {

// Who plays: the autopilot's game is a demonstration, not a player's
// record, and leaves the score files as they were.
enum class GameKind { Played, Demonstration };

// Returns the program's exit status.
int runProgram(GameKind kind = GameKind::Played);

}  // namespace shell
