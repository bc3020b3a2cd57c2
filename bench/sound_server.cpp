/*
 * Runs a private PulseAudio and a recorder as child processes and turns the recorded stream into
 * the times at which sounds began. PulseServer must be built first, because its constructor sets
 * the environment through which parec, and a game spawned later, find the server. A SinkWatch
 * thread then reads parec's pipe and appends to starts_ and kept_ under mutex_, while soundAfter
 * and samples read them from the caller's thread.
 */
#include "sound_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "x_watch.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// A sample this loud after this long a quiet is the start of a sound.
constexpr int kLoud = 1000;
constexpr double kQuietMs = 40;

}  // namespace

// A failed exec shows up as the child's exit status 127. A failed fork returns -1, which stop
// passes over.
pid_t spawn(const std::vector<std::string>& command, const fs::path& log, int* output) {
    int pipeEnds[2] = {-1, -1};
    if (output != nullptr && pipe(pipeEnds) != 0) {
        fail("pipe");
    }
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& part : command) {
            argv.push_back(const_cast<char*>(part.c_str()));
        }
        argv.push_back(nullptr);
        if (output != nullptr) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        std::freopen(log.c_str(), "w", stderr);
        execvp(argv[0], argv.data());
        // _exit leaves alone the exit handlers and unflushed stdio buffers that fork copied from
        // the parent.
        _exit(127);
    }
    if (output != nullptr) {
        // The parent must drop its copy of the writing end, or a reader would never see end of
        // file once the child is gone.
        close(pipeEnds[1]);
        *output = pipeEnds[0];
    }
    return pid;
}

void stop(pid_t pid) {
    // To kill, -1 means every process it may signal and 0 the caller's own group, so neither may
    // get through.
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

void printGameReport(const fs::path& errors) {
    std::ifstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("kestrovane: sound", 0) == 0 || line.rfind("kestrovane: frames", 0) == 0) {
            std::printf("%s\n", line.c_str());
        }
    }
}

PulseServer::PulseServer(const fs::path& directory) : socket_(directory / "native") {
    fs::create_directories(directory);
    // Set before the spawn so that the server inherits them; they stay set for this process and
    // its later children.
    setenv("XDG_RUNTIME_DIR", directory.c_str(), 1);
    setenv("HOME", directory.c_str(), 1);
    pid_ = spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                  "-L", "module-null-sink sink_name=bench rate=48000 channels=1", "-L",
                  "module-native-protocol-unix auth-anonymous=1 socket=" + socket_.string()},
                 directory / "pulseaudio.log", nullptr);
    // The socket's appearance is the sign of readiness, awaited for at most 100 * 50 ms = 5 s.
    for (int i = 0; i < 100 && !fs::exists(socket_); ++i) {
        usleep(50'000);
    }
    if (!fs::exists(socket_)) {
        // fail exits without running this object's destructor, so the server has to be stopped by
        // hand.
        stop(pid_);
        fail("pulseaudio did not start");
    }
    setenv("PULSE_SERVER", ("unix:" + socket_.string()).c_str(), 1);
}

PulseServer::~PulseServer() {
    stop(pid_);
}

SinkWatch::SinkWatch(const fs::path& log, bool keep) : keep_(keep) {
    pid_ = spawn({"parec", "-d", "bench.monitor", "--raw", "--format=s16le", "--rate=48000",
                  "--channels=1", "--latency-msec=1"},
                 log, &fd_);
    // Started in the body, when fd_ is filled and the mutex and vectors, declared after reader_,
    // exist.
    reader_ = std::thread([this] { read(); });
}

SinkWatch::~SinkWatch() {
    // The order matters: the end of parec closes the pipe, which makes the blocked read return and
    // the thread finish; the descriptor may be closed after that.
    stop(pid_);
    reader_.join();
    close(fd_);
}

double SinkWatch::soundAfter(Clock::time_point from, double limitMs) {
    // The extra 20 ms lets a start just inside the limit still arrive through the recorder: a
    // limit of 100 polls until 120.
    while (msSince(from) < limitMs + 20) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            for (const Clock::time_point& start : starts_) {
                const double ms = std::chrono::duration<double, std::milli>(start - from).count();
                if (ms > 0 && ms <= limitMs) {
                    return ms;
                }
            }
        }
        usleep(2000);
    }
    return -1;
}

std::vector<int16_t> SinkWatch::samples() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return kept_;
}

void SinkWatch::read() {
    int16_t piece[2048];
    // Begins as if a second of quiet had passed, so a sound at the very start of the recording
    // counts.
    size_t quiet = kSinkRate;
    for (;;) {
        const ssize_t got = ::read(fd_, piece, sizeof piece);
        // Taken before the lock, so that waiting for the mutex does not shift the time.
        const Clock::time_point came = Clock::now();
        if (got <= 0) {
            return;
        }
        const size_t count = static_cast<size_t>(got) / sizeof(int16_t);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (keep_) {
            kept_.insert(kept_.end(), piece, piece + count);
        }
        for (size_t i = 0; i < count; ++i) {
            if (std::abs(piece[i]) < kLoud) {
                ++quiet;
                continue;
            }
            // 40 * 48000 / 1000 = 1920 quiet samples are needed; shorter dips belong to the same
            // sound.
            if (quiet >= kQuietMs * kSinkRate / 1000) {
                // With 48 samples in the piece and the loud one at i = 12, 36 samples follow from
                // it on, so the start lies 750000 ns before the arrival.
                const auto after = std::chrono::nanoseconds(
                    static_cast<int64_t>((count - i) * 1'000'000'000ull / kSinkRate));
                starts_.push_back(came - after);
            }
            quiet = 0;
        }
    }
}

}  // namespace bench
