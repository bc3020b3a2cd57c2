// The console on a real terminal: a child process runs on a pseudo-terminal
// left in raw mode, as a crashed program might leave it, and the test types
// into it as a player would and looks at what the terminal shows.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "host/desktop/terminal_console.h"
#include "host/headless/headless_host.h"
#include "machine/console.h"
#include "machine/machine.h"
#include "shell/text_screens.h"
#include "state/game_state.h"
#include "support/pty_child.h"
#include "terminal_screen.h"

namespace host {
namespace {

// The window host's console without its window: cells and line input go
// through the terminal.
class TerminalHost : public HeadlessHost {
  public:
    void consoleCellChanged(int row, int column, const machine::ConsoleCell& cell) override {
        console.drawCell(row, column, cell);
    }
    void consoleCursorMoved(int row, int column) override { console.moveCursor(row, column); }
    int readInputChar() override {
        return console.readChar(
            machine::consoleCell(machine::consoleCursorRow(), machine::consoleCursorColumn()));
    }
    void discardInput() override { console.discardInput(); }

    TerminalConsole console;
};

void report(const std::string& text) {
    const std::string line = "\n" + text + "\n";
    (void)!write(STDOUT_FILENO, line.data(), line.size());
}

bool rawModeBack() {
    termios after{};
    tcgetattr(STDIN_FILENO, &after);
    return (after.c_lflag & (ICANON | ECHO)) == 0;
}

// What is left to read on standard input, without waiting.
std::string inputLeft() {
    std::string left;
    char c = 0;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (poll(&input, 1, 0) > 0 && read(STDIN_FILENO, &c, 1) == 1) {
        left += c;
    }
    return left;
}

void endOnSignal(int signal) {
    machine::requestEnd(128 + signal);
}

TEST(TerminalOnAPty, LineInputIsEditedByTheTerminalAndItsModesComeBack) {
    PtyChild child(25, 80, [] {
        HeadlessHost host;
        powerOn(host, {12, 0, 0, 0});
        std::string line;
        {
            TerminalConsole console;
            for (int c = console.readChar({' ', 7, 0}); c >= 0 && c != '\n';
                 c = console.readChar({' ', 7, 0})) {
                line += static_cast<char>(c);
            }
        }
        report("READ[" + line + "] RESTORED[" + (rawModeBack() ? "yes" : "no") + "]");
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitForLineMode()) << "the console never asked for line mode";
    child.type(std::string("Test") + child.erase() + child.erase() + "st\n");
    EXPECT_TRUE(child.finish());
    EXPECT_NE(child.output().find("READ[Test] RESTORED[yes]"), std::string::npos) << child.output();
}

// The title screen and its name entry, then the closing screen, as a run
// that gives up the window at once would show them.
void titleAndClosingScreens() {
    TerminalHost host;
    powerOn(host, {12, 0, 0, 0});
    state::resetGameState();
    shell::titleScreen();
    report("NAME[" + std::string(state::game.playerName) + "] OK-ROW[" +
           std::to_string(machine::consoleCursorRow()) + "]");
    host.console.windowTakesOver();
    host.console.windowGivesBack();
    shell::closingScreen();
}

// The closing screen's rows as the console holds them.
std::vector<std::string> closingScreenRows() {
    HeadlessHost host;
    powerOn(host, {12, 0, 0, 0});
    shell::closingScreen();
    std::vector<std::string> rows;
    for (int r = 0; r < machine::kConsoleRows; ++r) {
        std::string row;
        for (int c = 0; c < machine::kConsoleColumns; ++c) {
            row += static_cast<char>(machine::consoleCell(r, c).character);
        }
        rows.push_back(row);
    }
    return rows;
}

struct TerminalSize {
    int rows, columns;
    int scrolled;  // console rows gone off the top
};

// Old text stands all over the terminal before the game starts.
TEST(TerminalOnAPty, TheClosingScreenStandsAloneAndWholeOnTallAndShortTerminals) {
    const std::vector<std::string> expected = closingScreenRows();
    for (const TerminalSize size : {TerminalSize{30, 100, 0}, TerminalSize{24, 80, 1}}) {
        SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
        PtyChild child(size.rows, size.columns, titleAndClosingScreens);
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.waitForLineMode());
        child.type("Tester\n");
        EXPECT_TRUE(child.finish());
        ASSERT_NE(child.output().find("NAME[Tester] OK-ROW[24]"), std::string::npos)
            << child.output();
        // The game ends by handing the shell a fresh line. What the child
        // reported went to the terminal too: look at the screen before that.
        const size_t end = child.output().rfind("\r\n\x1b[0m");
        ASSERT_NE(end, std::string::npos) << child.output();
        TerminalScreen screen(size.rows, size.columns, '#');
        screen.feed(child.output().substr(0, end));
        for (int row = 0; row < size.rows; ++row) {
            const int consoleRow = row + size.scrolled;
            const std::string wanted =
                consoleRow < machine::kConsoleRows ? expected[static_cast<size_t>(consoleRow)] : "";
            EXPECT_EQ(screen.row(row),
                      wanted + std::string(static_cast<size_t>(size.columns) - wanted.size(), ' '))
                << "terminal row " << row + 1;
        }
    }
}

TEST(TerminalOnAPty, EndOfInputEndsTheNameAtOnceOnItsOwnLine) {
    PtyChild child(25, 80, [] {
        {
            TerminalHost host;
            powerOn(host, {12, 0, 0, 0});
            state::resetGameState();
            shell::titleScreen();
        }
        report("NAME[" + std::string(state::game.playerName) + "] OK-AT[" +
               std::to_string(machine::consoleCell(23, 1).character) + "]");
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitForLineMode());
    child.type(std::string("Al") + child.endOfFile());
    EXPECT_TRUE(child.finish());
    EXPECT_NE(child.output().find("NAME[Al] OK-AT[111]"), std::string::npos)
        << "\" o.k!\" on the next row; " << child.output();
    TerminalScreen screen(25, 80);
    screen.feed(child.output().substr(0, child.output().rfind("\r\n\x1b[0m")));
    EXPECT_EQ(screen.row(22).substr(58, 2), "Al");
    EXPECT_EQ(screen.row(23).substr(0, 5), " o.k!");
}

// A stop at the name prompt takes the half-typed name with it, so that it
// does not run in the shell afterwards.
TEST(TerminalOnAPty, AStopAtTheNamePromptLeavesNoInputBehind) {
    PtyChild child(25, 80, [] {
        signal(SIGTERM, endOnSignal);
        int status = -1;
        {
            TerminalHost host;
            powerOn(host, {12, 0, 0, 0});
            try {
                shell::titleScreen();
            } catch (const machine::RunEnded& ended) {
                status = ended.status;
            }
        }
        // Straight after the console's own output, to see where it leaves off.
        const std::string line = "ENDED[" + std::to_string(status) + "] LEFT[" + inputLeft() + "]";
        (void)!write(STDOUT_FILENO, line.data(), line.size());
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitForLineMode());
    child.type("rm -rf ~");
    ASSERT_TRUE(child.waitForOutput("rm -rf ~")) << child.output();
    child.signal(SIGTERM);
    EXPECT_TRUE(child.finish());
    EXPECT_NE(child.output().find("ENDED[143] LEFT[]"), std::string::npos) << child.output();
    // What follows the stop, its message here, starts a line of its own.
    TerminalScreen screen(25, 80);
    screen.feed(child.output());
    EXPECT_EQ(screen.row(screen.cursorRow()).substr(0, 6), "ENDED[");
}

bool echoing() {
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    return (modes.c_lflag & ECHO) != 0;
}

// Until `done` holds; false after 5 s.
template <typename Done>
bool waitFor(Done done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        usleep(1000);
    }
    return done();
}

// Ctrl+Z while the window plays hands the terminal back with its echo, and
// fg takes it again; the end puts it back for good. The child acts as the
// shell: a stop only stops a job whose process group has a parent outside it.
TEST(TerminalOnAPty, AStopHandsTheTerminalBackAndAContinueTakesItAgain) {
    PtyChild child(25, 80, [] {
        termios found{};
        tcgetattr(STDIN_FILENO, &found);
        found.c_lflag |= ICANON | ECHO;
        tcsetattr(STDIN_FILENO, TCSANOW, &found);
        signal(SIGTTOU, SIG_IGN);
        const pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            waitFor([] { return tcgetpgrp(STDIN_FILENO) == getpgrp(); });
            signal(SIGTERM, endOnSignal);
            {
                TerminalConsole console;
                console.windowTakesOver();
                while (machine::requestedEnd() < 0) {
                    usleep(1000);
                }
            }
            _exit(0);
        }
        setpgid(job, job);
        tcsetpgrp(STDIN_FILENO, job);
        std::string seen = waitFor([] { return !echoing(); }) ? "TAKEN" : "NOT-TAKEN";
        kill(job, SIGTSTP);
        int status = 0;
        waitpid(job, &status, WUNTRACED);
        seen += WIFSTOPPED(status) && echoing() ? " STOPPED-ECHO" : " NOT-STOPPED-ECHO";
        kill(job, SIGCONT);  // as fg does, the job still in front
        seen += waitFor([] { return !echoing(); }) ? " RETAKEN" : " NOT-RETAKEN";
        kill(job, SIGTERM);
        waitpid(job, &status, 0);
        seen += echoing() ? " ENDED-ECHO" : " ENDED-NO-ECHO";
        report("SEEN[" + seen + "]");
    });
    ASSERT_TRUE(child.started());
    EXPECT_TRUE(child.finish());
    EXPECT_NE(child.output().find("SEEN[TAKEN STOPPED-ECHO RETAKEN ENDED-ECHO]"), std::string::npos)
        << child.output();
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// A name typed in UTF-8, a message while the window has the game, then the
// closing screen and a note for the end, on a terminal of exactly 25 rows.
void gameWithNotes() {
    TerminalHost host;
    powerOn(host, {12, 0, 0, 0});
    state::resetGameState();
    shell::titleScreen();
    std::string bytes;
    for (const char* c = state::game.playerName; *c != '\0'; ++c) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(*c));
        bytes += hex;
    }
    host.console.windowTakesOver();
    const std::string message = "MESSAGE NAME[" + bytes + "]\n";
    (void)!write(STDERR_FILENO, message.data(), message.size());
    host.console.windowGivesBack();
    shell::closingScreen();
    host.console.noteAtEnd("NOTE AT THE END");
}

TEST(TerminalOnAPty, MessagesStartOnFreshLinesAndTheClosingTitleStaysInView) {
    PtyChild child(25, 80, gameWithNotes);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitForLineMode());
    child.type("J\xC3\xB6rg \xC3\x9C\n");
    EXPECT_TRUE(child.finish());
    const std::string& output = child.output();
    const size_t message = output.find("MESSAGE NAME[4A 94 72 67 20 9A ]");
    ASSERT_NE(message, std::string::npos) << output;
    EXPECT_EQ(output.substr(message - 2, 2), "\r\n") << "the message starts on a line of its own";

    // The terminal's own colours come back before the line the shell gets,
    // so that it does not scroll in red.
    const size_t last = output.rfind("Dismissed!");
    ASSERT_NE(last, std::string::npos);
    const size_t reset = output.find("\x1b[0m", last);
    const size_t newline = output.find("\r\n", last);
    EXPECT_LT(reset, newline);

    TerminalScreen screen(25, 80, '#');
    screen.feed(output.substr(output.rfind("\x1b[H\x1b[2J")));
    const std::vector<std::string> expected = closingScreenRows();
    EXPECT_EQ(screen.row(0).substr(0, 51), expected[1].substr(0, 51)) << "the title row";
    EXPECT_EQ(screen.row(1).substr(51, 27), expected[2].substr(51, 27)) << "the version";
    EXPECT_EQ(screen.row(21).substr(0, 16), "NOTE AT THE END ") << "in the blank row above the end";
    EXPECT_EQ(screen.row(23).substr(57, 20), expected[24].substr(57, 20));
    EXPECT_EQ(screen.row(24), std::string(80, ' ')) << "a fresh line for the shell";
}

}  // namespace
}  // namespace host
