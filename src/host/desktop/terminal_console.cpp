#include "host/desktop/terminal_console.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "machine/code_page_437.h"
#include "machine/machine.h"

namespace host {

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
    termios gameModes{};  // as the game last set them, taken again after a stop
    bool coloured = false;
    bool inputIsTerminal = false;
};

TerminalRestore restore;

// Whatever was typed and not read goes with the game, so that none of it
// runs in the shell afterwards.
void restoreTerminal() {
    if (restore.coloured) {
        writeAll(std::string(kResetColours) + kShowCursor);
        restore.coloured = false;
    }
    if (restore.inputIsTerminal) {
        ::tcflush(kInput, TCIFLUSH);
    }
    if (restore.modesChanged) {
        ::tcsetattr(kInput, TCSANOW, &restore.modes);
        restore.modesChanged = false;
    }
}

// Sets and clears local mode flags, keeping the modes found for the restore.
void changeLocalModes(tcflag_t set, tcflag_t clear) {
    termios modes{};
    if (::tcgetattr(kInput, &modes) != 0) {
        return;
    }
    if ((modes.c_lflag & (set | clear)) == set) {
        return;
    }
    if (!restore.modesChanged) {
        restore.modes = modes;
    }
    modes.c_lflag = (modes.c_lflag | set) & ~clear;
    restore.gameModes = modes;
    restore.modesChanged = true;
    ::tcsetattr(kInput, TCSANOW, &modes);
}

// A stop (Ctrl+Z) hands the terminal back as it was found before the
// process stops, as the default action would stop it; only what is safe in
// a signal handler is done here.
void handBackAndStop(int) {
    const int savedErrno = errno;
    if (restore.modesChanged) {
        ::tcsetattr(kInput, TCSANOW, &restore.modes);
    }
    if (restore.coloured) {
        static constexpr char kPlain[] = "\x1b[0m\x1b[?25h";
        (void)!::write(kOutput, kPlain, sizeof kPlain - 1);
    }
    struct sigaction stopping {
    }, ours{};
    stopping.sa_handler = SIG_DFL;
    sigemptyset(&stopping.sa_mask);
    ::sigaction(SIGTSTP, &stopping, &ours);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    // Continued: the next stop comes here again.
    ::sigaction(SIGTSTP, &ours, nullptr);
    errno = savedErrno;
}

// Continued in the foreground (a background job must not touch the
// terminal): the game's modes again, echo off while the window plays.
void retakeOnContinue(int) {
    const int savedErrno = errno;
    if (restore.modesChanged && ::tcgetpgrp(kInput) == ::getpgrp()) {
        ::tcsetattr(kInput, TCSANOW, &restore.gameModes);
    }
    errno = savedErrno;
}

// A program started with stops ignored (as by nohup) keeps ignoring them.
void handleStopsAndContinues() {
    struct sigaction current {};
    ::sigaction(SIGTSTP, nullptr, &current);
    if (current.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = handBackAndStop;
    ::sigaction(SIGTSTP, &action, nullptr);
    action.sa_handler = retakeOnContinue;
    ::sigaction(SIGCONT, &action, nullptr);
}

int terminalRows() {
    winsize size{};
    return ::ioctl(kOutput, TIOCGWINSZ, &size) == 0 ? size.ws_row : 0;
}

void throwIfEndRequested() {
    const int status = machine::requestedEnd();
    if (status >= 0) {
        throw machine::RunEnded{status};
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

// Up to `size` bytes; 0 at the end of the input or on an error.
size_t readSome(char* buffer, size_t size) {
    for (;;) {
        waitForInput();
        const ssize_t got = ::read(kInput, buffer, size);
        if (got >= 0) {
            return static_cast<size_t>(got);
        }
        if (errno != EINTR) {
            return 0;
        }
    }
}

// One byte, or -1 at the end of the input or on an error.
int readByte() {
    char c = 0;
    return readSome(&c, 1) == 1 ? static_cast<unsigned char>(c) : -1;
}

}  // namespace

TerminalConsole::TerminalConsole()
    : outputIsTerminal_(::isatty(kOutput) == 1), inputIsTerminal_(::isatty(kInput) == 1) {
    static const bool registered = std::atexit(restoreTerminal) == 0;
    (void)registered;
    restore.inputIsTerminal = inputIsTerminal_;
    if (inputIsTerminal_) {
        handleStopsAndContinues();
    }
    ansi_.setTerminalRows(terminalRows());
}

TerminalConsole::~TerminalConsole() {
    if (!outputIsTerminal_) {
        plain_.finish(pending_);
    }
    flush();
    // What comes after the game, a message or the shell's prompt, starts on
    // a line of its own rather than inside the screen, and in the terminal's
    // own colours: a line scrolled in takes the colours in force.
    if (outputIsTerminal_) {
        resetColours();
    }
    const bool notesShown = writeNotesIntoScreen();
    if (outputIsTerminal_ && !windowHasGame_ && !ansi_.cursorAtLineStart()) {
        writeAll("\r\n");
    }
    restoreTerminal();
    if (!notesShown) {
        for (const std::string& note : notes_) {
            std::fprintf(stderr, "%s\n", note.c_str());
        }
    }
}

void TerminalConsole::noteAtEnd(const std::string& line) {
    notes_.push_back(line);
}

void TerminalConsole::resetColours() {
    writeAll(kResetColours);
    ansi_.forgetColours();
}

// Below the screen the notes and the shell's prompt after them would scroll
// the screen up; where that would take more than its blank top row, they
// are written into blank rows of the screen instead, if it has enough.
bool TerminalConsole::writeNotesIntoScreen() {
    const int notes = static_cast<int>(notes_.size());
    if (!outputIsTerminal_ || windowHasGame_ || notes == 0 || ansi_.rowsBelowConsole() >= notes) {
        return false;
    }
    const std::vector<int> rows = ansi_.blankRowsAboveCursor(notes);
    if (static_cast<int>(rows.size()) < notes) {
        return false;
    }
    for (int i = 0; i < notes; ++i) {
        ansi_.writeOverRow(rows[static_cast<size_t>(i)], notes_[static_cast<size_t>(i)], pending_);
    }
    writeAll(pending_);
    pending_.clear();
    return true;
}

void TerminalConsole::windowTakesOver() {
    // What is said while the window has the game (a screenshot's name, a
    // warning) starts on a line of its own, in the terminal's own colours.
    if (outputIsTerminal_ && !ansi_.cursorAtLineStart()) {
        resetColours();
        writeAll("\r\n");
        ansi_.forgetCursor();
    }
    windowHasGame_ = true;
    if (inputIsTerminal_) {
        changeLocalModes(0, ECHO);
        ::tcflush(kInput, TCIFLUSH);
    }
}

void TerminalConsole::windowGivesBack() {
    windowHasGame_ = false;
    if (inputIsTerminal_) {
        ::tcflush(kInput, TCIFLUSH);
    }
    ansi_.setTerminalRows(terminalRows());
    ansi_.clearBeforeNextCell();
}

void TerminalConsole::drawCell(int row, int column, const machine::ConsoleCell& cell) {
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
    // While the window has the game the cursor stays on the fresh line
    // where messages go.
    if (outputIsTerminal_ && !windowHasGame_) {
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

int TerminalConsole::readChar(const machine::ConsoleCell& echoColours) {
    if (outputIsTerminal_) {
        ansi_.useColours(echoColours.foreground, echoColours.background, pending_);
    }
    flush();
    const int c = inputIsTerminal_ ? readTerminalChar() : readPipedChar();
    atLineStart_ = c == '\n' || c < 0;
    // The terminal echoed the whole line before the first byte came; its
    // cursor stands after the line only from its end on.
    if (inputIsTerminal_ && atLineStart_) {
        ansi_.forgetCursor();
        ansi_.forgetCellsFromCursorRow();
    }
    return c;
}

// The terminal hands over a line at a time. A line that does not end in a
// newline was ended by the end-of-input key, which ends the input too.
int TerminalConsole::readTerminalChar() {
    if (lineRead_ == line_.size()) {
        if (endAfterLine_) {
            endAfterLine_ = false;
            return -1;
        }
        changeLocalModes(ICANON | ECHO | ECHOE, 0);
        char buffer[4096];
        const size_t got = readSome(buffer, sizeof buffer);
        // Typed in UTF-8, kept as the console's characters.
        line_ = machine::codePage437FromUtf8(std::string_view(buffer, got));
        lineRead_ = 0;
        endAfterLine_ = got > 0 && buffer[got - 1] != '\n';
        if (got == 0) {
            return -1;
        }
    }
    return static_cast<unsigned char>(line_[lineRead_++]);
}

// A character sent in UTF-8 through a pipe or a file, as the console's one
// byte: the bytes of its sequence are read, and no more.
int TerminalConsole::readPipedChar() {
    if (lineRead_ == line_.size()) {
        const int lead = readByte();
        if (lead < 0) {
            return -1;
        }
        std::string sequence(1, static_cast<char>(lead));
        for (int more = machine::utf8SequenceLength(static_cast<uint8_t>(lead)) - 1; more > 0;
             --more) {
            const int next = readByte();
            if (next < 0) {
                break;
            }
            sequence += static_cast<char>(next);
            if ((next & 0xC0) != 0x80) {
                break;  // kept as the next character
            }
        }
        line_ = machine::codePage437FromUtf8(sequence);
        lineRead_ = 0;
    }
    return static_cast<unsigned char>(line_[lineRead_++]);
}

void TerminalConsole::discardInput() {
    if (inputIsTerminal_) {
        line_.clear();
        lineRead_ = 0;
        ::tcflush(kInput, TCIFLUSH);
        return;
    }
    if (line_.find('\n', lineRead_) != std::string::npos) {
        atLineStart_ = true;
    }
    line_.clear();
    lineRead_ = 0;
    while (!atLineStart_) {
        const int c = readByte();
        atLineStart_ = c == '\n' || c < 0;
    }
}

}  // namespace host
