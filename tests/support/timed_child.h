// Runs a check in a child process with a time limit, so that a call that
// would wait for ever (on a FIFO, say) fails the test instead of hanging it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testenv {

// True when `check` returned true within `seconds`; `said` gets what the
// child wrote on its standard error.
inline bool trueInTime(unsigned seconds, const std::function<bool()>& check, std::string& said) {
    int out[2];
    if (::pipe(out) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDERR_FILENO);
        ::alarm(seconds);
        // Nothing may go back up into the test from here: the child ends.
        try {
            ::_exit(check() ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    ::close(out[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) {
        said.append(buffer, static_cast<size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testenv
