// The whole run, from the title screen to the closing screen.
#pragma once

namespace shell {

// Returns the program's exit status.
int runProgram();

}  // namespace shell
