#include "host/window/terminal_console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "machine/machine.h"

namespace machine {

namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;
// How often a wait for input looks whether the run has been asked to end,
// in case the signal came just before the wait began.
constexpr int kEndCheckMs = 100;

constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kResetColours[] = "\x1b[0m";

void writeAll(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(kOutput, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void writeAll(const std::string& text) {
    writeAll(text.data(), text.size());
}

// What the terminal must get back, kept outside the console object so that
// an exit that skips the destructor still restores it.
struct TerminalRestore {
    bool modesChanged = false;
    termios modes{};
    bool coloured = false;
};

TerminalRestore restore;

void restoreTerminal() {
    if (restore.coloured) {
        writeAll(std::string(kResetColours) + kShowCursor);
        restore.coloured = false;
    }
    if (restore.modesChanged) {
        ::tcsetattr(kInput, TCSANOW, &restore.modes);
        restore.modesChanged = false;
    }
}

// Line input needs the terminal's canonical mode with echo, whatever mode
// the program was started in.
void ensureLineMode() {
    termios modes{};
    if (::tcgetattr(kInput, &modes) != 0) {
        return;
    }
    constexpr tcflag_t kLineFlags = ICANON | ECHO | ECHOE;
    if ((modes.c_lflag & kLineFlags) == kLineFlags) {
        return;
    }
    if (!restore.modesChanged) {
        restore.modes = modes;
        restore.modesChanged = true;
    }
    modes.c_lflag |= kLineFlags;
    ::tcsetattr(kInput, TCSANOW, &modes);
}

void throwIfEndRequested() {
    const int status = requestedEnd();
    if (status >= 0) {
        throw RunEnded{status};
    }
}

// Waits until standard input has something, or the run is asked to end.
void waitForInput() {
    pollfd input{kInput, POLLIN, 0};
    for (;;) {
        throwIfEndRequested();
        const int ready = ::poll(&input, 1, kEndCheckMs);
        if (ready > 0 || (ready < 0 && errno != EINTR)) {
            return;
        }
    }
}

// One byte, or -1 at the end of the input or on an error.
int readByte() {
    for (;;) {
        waitForInput();
        unsigned char c = 0;
        const ssize_t got = ::read(kInput, &c, 1);
        if (got == 1) {
            return c;
        }
        if (got == 0 || errno != EINTR) {
            return -1;
        }
    }
}

}  // namespace

TerminalConsole::TerminalConsole()
    : outputIsTerminal_(::isatty(kOutput) == 1), inputIsTerminal_(::isatty(kInput) == 1) {
    static const bool registered = std::atexit(restoreTerminal) == 0;
    (void)registered;
}

TerminalConsole::~TerminalConsole() {
    if (!outputIsTerminal_) {
        plain_.finish(pending_);
    }
    flush();
    restoreTerminal();
}

void TerminalConsole::drawCell(int row, int column, const ConsoleCell& cell) {
    if (outputIsTerminal_) {
        ansi_.drawCell(row, column, cell, pending_);
    } else {
        plain_.drawCell(row, column, cell, pending_);
    }
}

void TerminalConsole::moveCursor(int row, int column) {
    if (outputIsTerminal_) {
        ansi_.moveCursor(row, column);
    }
}

void TerminalConsole::flush() {
    if (outputIsTerminal_) {
        ansi_.flush(pending_);
    }
    if (pending_.empty()) {
        return;
    }
    // Whatever went through the C streams comes first.
    std::fflush(stdout);
    if (outputIsTerminal_) {
        restore.coloured = true;
        pending_ = kHideCursor + pending_ + kShowCursor;
    }
    writeAll(pending_);
    pending_.clear();
}

int TerminalConsole::readChar(const ConsoleCell& echoColours) {
    if (outputIsTerminal_) {
        ansi_.useColours(echoColours.foreground, echoColours.background, pending_);
    }
    flush();
    if (inputIsTerminal_) {
        ensureLineMode();
    }
    const int c = readByte();
    atLineStart_ = c == '\n' || c < 0;
    // The terminal echoed the whole line before the first byte came; its
    // cursor stands after the line only from its end on.
    if (inputIsTerminal_ && atLineStart_) {
        ansi_.forgetCursor();
    }
    return c;
}

void TerminalConsole::discardInput() {
    if (inputIsTerminal_) {
        ::tcflush(kInput, TCIFLUSH);
        return;
    }
    while (!atLineStart_) {
        const int c = readByte();
        atLineStart_ = c == '\n' || c < 0;
    }
}

}  // namespace machine
