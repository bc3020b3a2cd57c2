#include "app/end_signals.h"

#include <signal.h>

#include "machine/machine.h"

namespace app {

namespace {

constexpr int kSignalStatusBase = 128;

// Whatever sends one (a closed terminal, the quit key, a timer, a stray
// kill), the terminal gets its modes back. A fault's signal (SIGSEGV,
// SIGABRT, ...) is left to end the process at once, where it happened.
constexpr int kEndSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM,
                               SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};

sigset_t endSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndSignals) {
        sigaddset(&set, signal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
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
    const sigset_t set = endSignals();
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&set, signal) == 1) {
            sigaction(signal, &action, nullptr);
        }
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
