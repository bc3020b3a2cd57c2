// How the programs themselves end when something outside the game goes
// wrong: run as a player runs them, each in a process of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/pty_child.h"

namespace {

namespace fs = std::filesystem;

struct Ended {
    int status = -1;  // the exit status, or 128 + the signal that killed it
    std::string errors;
};

int statusOf(int waited) {
    return WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited);
}

// `program` with `arguments` in the current directory, its standard output
// into `output`.
Ended run(const char* program, const std::vector<std::string>& arguments, int output) {
    int errors[2];
    if (pipe(errors) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(errors[1]);
    Ended ended;
    char buffer[4096];
    for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;) {
        ended.errors.append(buffer, static_cast<size_t>(got));
    }
    close(errors[0]);
    int waited = 0;
    waitpid(child, &waited, 0);
    ended.status = statusOf(waited);
    return ended;
}

const char* const kPrograms[] = {KESTROVANE_BINARY, KESTROVANE_WINDOW_BINARY};

// Whoever reads the help may stop reading at once, as `| head -c 20` does.
TEST(Programs, HelpIntoAPipeNobodyReadsEndsQuietlyAndNormally) {
    for (const char* program : kPrograms) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        close(pipeEnds[0]);
        const Ended ended = run(program, {"--help"}, pipeEnds[1]);
        close(pipeEnds[1]);
        EXPECT_EQ(ended.status, 0) << program;
        EXPECT_EQ(ended.errors, "") << program;
    }
}

// A failure that is no part of the game: the working directory's name
// cannot be had, so neither can the play trace's absolute name.
TEST(Programs, AFailureOutsideTheGameIsSaidInOneLine) {
    const fs::path before = fs::current_path();
    char name[] = "/tmp/kestrovane-gone-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    ASSERT_EQ(chdir(name), 0);
    ASSERT_EQ(rmdir(name), 0);
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {KESTROVANE_BINARY, {"--headless", "--autopilot", "--trace", "t.jsonl"}},
        {KESTROVANE_WINDOW_BINARY, {"--headless", "--autopilot", "--trace", "t.jsonl"}},
        {KESTROVANE_BINARY, {"--no-sound", "--trace", "t.jsonl"}},  // through the exec
    };
    const int nowhere = open("/dev/null", O_WRONLY);
    for (const Case& c : cases) {
        const Ended ended = run(c.program, c.arguments, nowhere);
        EXPECT_EQ(ended.status, 1) << c.program << " " << c.arguments[0];
        EXPECT_EQ(ended.errors.rfind("kestrovane: ", 0), 0u) << ended.errors;
        EXPECT_NE(ended.errors.find("t.jsonl"), std::string::npos) << ended.errors;
        EXPECT_EQ(ended.errors.find('\n'), ended.errors.size() - 1) << ended.errors;
    }
    close(nowhere);
    fs::current_path(before);
}

void report(const std::string& text) {
    const std::string line = "\n" + text + "\n";
    (void)!write(STDOUT_FILENO, line.data(), line.size());
}

// The player's command in a terminal as a shell leaves it (line mode, echo
// on), without a real window or sound device; what it ended with and
// whether the echo came back are reported once it is over.
void playInATerminal(const fs::path& home) {
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    modes.c_lflag |= ICANON | ECHO;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    const pid_t game = fork();
    if (game == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
            setenv(variable, (home / variable).c_str(), 1);
        }
        execl(KESTROVANE_BINARY, KESTROVANE_BINARY, "--no-sound", "--data", KESTROVANE_DATA_DIR,
              nullptr);
        _exit(127);
    }
    signal(SIGUSR1, SIG_IGN);  // the test sends it to the game's whole group
    int waited = 0;
    waitpid(game, &waited, 0);
    tcgetattr(STDIN_FILENO, &modes);
    report("ENDED[" + std::to_string(statusOf(waited)) + "] ECHO[" +
           ((modes.c_lflag & ECHO) != 0 ? "on" : "off") + "]");
}

// A signal the game has no use for, sent while the window has the game and
// the terminal's echo is off.
TEST(Programs, AnyEndSignalGivesTheTerminalBack) {
    char name[] = "/tmp/kestrovane-home-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const fs::path home = name;
    PtyChild child(25, 80, [&home] { playInATerminal(home); });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitForOutput("Enter name for scoring?")) << child.output();
    child.type("Tester\n");
    ASSERT_TRUE(child.waitForLocalModes(ICANON, ECHO)) << "the window never took the terminal";
    child.signalGroup(SIGUSR1);
    EXPECT_TRUE(child.finish());
    EXPECT_NE(child.output().find("stopped by signal " + std::to_string(SIGUSR1)),
              std::string::npos)
        << child.output();
    EXPECT_NE(child.output().find("ENDED[" + std::to_string(128 + SIGUSR1) + "] ECHO[on]"),
              std::string::npos)
        << child.output();
    fs::remove_all(home);
}

}  // namespace
