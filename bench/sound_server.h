// A sound server of the benchmark's own and a recording of what reaches it:
// a PulseAudio with one null sink, whose monitor is read in pieces of 1 ms.
// Nothing of the user's session is touched.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bench {

constexpr int kSinkRate = 48000;

// `command` started with its standard error into `log`; with `output`, its
// standard output is a pipe whose reading end is put there.
pid_t spawn(const std::vector<std::string>& command, const std::filesystem::path& log, int* output);
// Ends it and waits for it.
void stop(pid_t pid);

// The lines the game's standard error (in `errors`) gave of its sound and
// its frames at the end, printed.
void printGameReport(const std::filesystem::path& errors);

class PulseServer {
  public:
    explicit PulseServer(const std::filesystem::path& directory);
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

  private:
    std::filesystem::path socket_;
    pid_t pid_ = -1;
};

// The sink's monitor. Each start of a sound (a loud sample after 40 ms of
// quiet) is timed from when its piece came, less the samples after it.
class SinkWatch {
  public:
    using Clock = std::chrono::steady_clock;

    // With `keep`, every sample is kept as well.
    SinkWatch(const std::filesystem::path& log, bool keep);
    ~SinkWatch();
    SinkWatch(const SinkWatch&) = delete;
    SinkWatch& operator=(const SinkWatch&) = delete;

    // Milliseconds from `from` to the first sound that starts after it, or -1
    // when none starts within `limitMs`.
    double soundAfter(Clock::time_point from, double limitMs);
    // What was kept until now.
    std::vector<int16_t> samples();

  private:
    void read();

    bool keep_;
    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::vector<Clock::time_point> starts_;
    std::vector<int16_t> kept_;
};

}  // namespace bench
