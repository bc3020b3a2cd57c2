#include "app/end_signals.h"

#include <signal.h>

#include "machine/machine.h"

namespace app {

namespace {

constexpr int kSignalStatusBase = 128;

// A closed terminal and the quit key end the run in good order too, so that
// the terminal gets its modes back.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

sigset_t endSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

void endOnSignal(int signal) {
    machine::requestEnd(kSignalStatusBase + signal);
}

void setHandlers(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocked read returns to notice the end
    for (const int signal : kEndSignals) {
        sigaction(signal, &action, nullptr);
    }
}

void maskEndSignals(int how) {
    const sigset_t set = endSignals();
    sigprocmask(how, &set, nullptr);
}

}  // namespace

void holdEndSignals() {
    maskEndSignals(SIG_BLOCK);
    setHandlers(endOnSignal);
}

void deliverEndSignals() {
    maskEndSignals(SIG_UNBLOCK);
}

int exitStatus(int status) {
    maskEndSignals(SIG_BLOCK);
    setHandlers(SIG_DFL);
    const int requested = machine::requestedEnd();
    // Still held ones end the process here, by the default action.
    maskEndSignals(SIG_UNBLOCK);
    return requested > kSignalStatusBase ? requested : status;
}

}  // namespace app
