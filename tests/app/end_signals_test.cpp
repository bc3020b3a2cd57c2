#include "app/end_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "host/headless/headless_host.h"
#include "machine/machine.h"

#if !GTEST_HAS_DEATH_TEST
// Without child processes (WebAssembly under node) a case that changes the
// process's signal handling for good has nowhere to run.
#define EXPECT_EXIT(statement, predicate, regex) \
    GTEST_SKIP() << "needs a child process, which this platform does not have"
#endif

namespace {

// Each case runs in a child process of its own: it changes the process's
// signal handling for good.
class EndSignals : public ::testing::Test {
  protected:
    void startRun() {
        machine::powerOn(host_, {12, 0, 0, 0});
        app::deliverEndSignals();
    }
    host::HeadlessHost host_;
};

TEST_F(EndSignals, OneThatComesBeforePowerOnEndsTheRunPowerOnStarts) {
    EXPECT_EXIT(
        {
            app::holdEndSignals();
            raise(SIGTERM);
            machine::powerOn(host_, {12, 0, 0, 0});
            if (machine::requestedEnd() != -1) {
                _exit(1);  // not held back: power-on would have cleared it
            }
            app::deliverEndSignals();
            try {
                // The held signal has been delivered by now, and the yield turns it into RunEnded.
                // For SIGTERM, which is 15 on Linux, the status is 143.
                machine::yield();
            } catch (const machine::RunEnded& ended) {
                _exit(ended.status);
            }
            _exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
}

// Every signal that would end the program unhandled, but for a fault's.
TEST_F(EndSignals, OneDuringTheRunEndsItAtTheNextYield) {
    for (const int signal :
         {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
          SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX}) {
        EXPECT_EXIT(
            {
                app::holdEndSignals();
                startRun();
                raise(signal);
                try {
                    machine::yield();
                } catch (const machine::RunEnded& ended) {
                    _exit(app::exitStatus(ended.status));
                }
                _exit(0);
            },
            ::testing::ExitedWithCode(128 + signal), "")
            << strsignal(signal);
    }
}

// The child leaves with 7 on success, so that an ordinary 0 or 1 cannot pass for it.
TEST_F(EndSignals, TheFirstRequestOfTheRunStands) {
    EXPECT_EXIT(
        {
            app::holdEndSignals();
            startRun();
            machine::requestEnd(0);  // the window was closed
            raise(SIGTERM);
            _exit(machine::requestedEnd() == 0 ? 7 : 1);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST_F(EndSignals, OneAfterTheRunIsOverStillEndsTheProgramBySignal) {
    EXPECT_EXIT(
        {
            app::holdEndSignals();
            startRun();
            raise(SIGTERM);  // the game had just returned 0
            _exit(app::exitStatus(0));
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
    // Once exitStatus() has returned, no run is left to end, so the signal kills the process
    // itself and the code is never reached.
    EXPECT_EXIT(
        {
            app::holdEndSignals();
            startRun();
            const int status = app::exitStatus(0);
            raise(SIGTERM);
            _exit(status);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST_F(EndSignals, WithoutASignalTheRunsOwnStatusStands) {
    EXPECT_EXIT(
        {
            app::holdEndSignals();
            startRun();
            _exit(app::exitStatus(3));
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
