// A child process on a pseudo-terminal of its own, begun in raw mode as a
// crashed program might leave a terminal, and what it writes there.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

inline void setRawMode() {
    termios raw{};
    tcgetattr(STDIN_FILENO, &raw);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

// How long the test waits for a sign from the child before it gives up.
inline constexpr std::chrono::seconds kPatience{60};

// A child on a pseudo-terminal of the given size, and what it wrote.
class PtyChild {
  public:
    PtyChild(int rows, int columns, const std::function<void()>& inChild) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setRawMode();
            inChild();
            _exit(0);
        }
    }
    // A child that a failed test left running goes, with all it started.
    ~PtyChild() {
        if (pid_ > 0 && !ended_) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) {
            close(master_);
        }
    }

    bool started() const { return pid_ > 0; }

    // Until the console has put the terminal into line mode, after the raw
    // mode the child began with. A busy machine can take long to get there.
    bool waitForLineMode() {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            readAvailable(10);
            termios modes{};
            tcgetattr(master_, &modes);
            if (!output_.empty() && (modes.c_lflag & ICANON) != 0) {
                erase_ = static_cast<char>(modes.c_cc[VERASE]);
                endOfFile_ = static_cast<char>(modes.c_cc[VEOF]);
                return true;
            }
        }
        return false;
    }

    // Until the terminal's local modes have every flag of `on` and none of
    // `off`, as the child has set them.
    bool waitForLocalModes(tcflag_t on, tcflag_t off) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            readAvailable(10);
            termios modes{};
            tcgetattr(master_, &modes);
            if ((modes.c_lflag & (on | off)) == on) {
                return true;
            }
        }
        return false;
    }

    // Until the child's output holds the text, such as the terminal's echo of
    // what was typed: the sign that the typing has reached its input.
    bool waitForOutput(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (output_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            readAvailable(10);
        }
        return true;
    }

    void type(const std::string& text) {
        ASSERT_EQ(write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void signal(int number) { kill(pid_, number); }
    // The child and every process it started.
    void signalGroup(int number) { kill(-pid_, number); }

    // Everything until the child ends; true when it exited with status 0.
    // A child that hangs is killed once it has been silent for a minute.
    bool finish() {
        while (readAvailable(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(kPatience).count()))) {
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        ended_ = true;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    const std::string& output() const { return output_; }
    char erase() const { return erase_; }
    char endOfFile() const { return endOfFile_; }

  private:
    bool readAvailable(int timeoutMs) {
        pollfd ready{master_, POLLIN, 0};
        char buffer[4096];
        if (poll(&ready, 1, timeoutMs) <= 0) {
            return false;
        }
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        output_.append(buffer, static_cast<size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    bool ended_ = false;
    int master_ = -1;
    std::string output_;
    char erase_ = 0x7F;
    char endOfFile_ = 0x04;
};
