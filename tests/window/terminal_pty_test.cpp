// The console on a real terminal: a child process runs on a pseudo-terminal
// left in raw mode, as a crashed program might leave it, and reads a line.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "host/headless/headless_host.h"
#include "host/window/terminal_console.h"
#include "machine/machine.h"

namespace machine {
namespace {

// In the child: read one line through the console, then report it and
// whether the terminal got its raw modes back.
[[noreturn]] void readLineOnTheTerminal() {
    termios raw{};
    tcgetattr(STDIN_FILENO, &raw);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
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
    termios after{};
    tcgetattr(STDIN_FILENO, &after);
    const bool restored = (after.c_lflag & (ICANON | ECHO)) == 0;
    const std::string report = "\nREAD[" + line + "] RESTORED[" + (restored ? "yes" : "no") + "]\n";
    (void)!write(STDOUT_FILENO, report.data(), report.size());
    _exit(0);
}

// Everything the child writes until it ends.
std::string drain(int master) {
    std::string output;
    char buffer[256];
    for (;;) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 5000) <= 0) {
            break;
        }
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        output.append(buffer, static_cast<size_t>(got));
    }
    return output;
}

TEST(TerminalOnAPty, LineInputIsEditedByTheTerminalAndItsModesComeBack) {
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        readLineOnTheTerminal();
    }
    // Type only once the console has switched the terminal to line mode.
    termios modes{};
    for (int i = 0; i < 500; ++i) {
        tcgetattr(master, &modes);
        if (modes.c_lflag & ICANON) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(modes.c_lflag & ICANON) << "the console never asked for line mode";
    EXPECT_TRUE(modes.c_lflag & ECHO);
    const std::string typed =
        std::string("Test") + char(modes.c_cc[VERASE]) + char(modes.c_cc[VERASE]) + "st\n";
    ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    const std::string output = drain(master);
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    EXPECT_NE(output.find("READ[Test] RESTORED[yes]"), std::string::npos) << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace machine
