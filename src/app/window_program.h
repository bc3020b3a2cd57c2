// The window lives in a program of its own, so that a headless run loads
// neither SDL nor the window system's libraries: `kestrovane` without
// --headless becomes that program, with the same arguments.
#pragma once

namespace app {

constexpr char kWindowProgram[] = "kestrovane-window";

// Replaces this process with the window's program, found beside this one
// (a build tree) or where it is installed; returns, having said why, only
// when it cannot be started.
void execWindowProgram(char** argv);

}  // namespace app
