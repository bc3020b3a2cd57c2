// Every signal that would end the program and can be caught but those of a
// fault (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1 and the rest) ends the
// run in good order instead, with status 128 + the signal, whenever it
// comes: before the machine is on, during the run, or after it.
#pragma once

namespace app {

// First thing the program does: installs the handler and holds the signals
// back, pending rather than lost, until the machine is on.
void holdEndSignals();

// Right after power-on: held and later signals become the machine's end
// request.
void deliverEndSignals();

// Last thing the program does, with the status the run ended with: 128 + the
// signal when one came that the run did not see; one that comes after this
// ends the process as an unhandled signal does.
int exitStatus(int status);

}  // namespace app
