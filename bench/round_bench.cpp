// Frames of play per second: the autopilot's whole game on the headless
// host, beside a bare loop in the same run that copies and compares 64,000
// bytes a frame, the unavoidable cost of a present; and the same game with
// the play trace written. Each game runs in a child process of its own, so
// every run starts from the program's first state; the runs alternate, and
// the medians are compared, as the machine may be shared. Times are the
// processor time of the thread that runs them.
//
//   build/bench/round_bench [DATA_DIR] [--runs N]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "autopilot/autopilot.h"
#include "host/headless/headless_host.h"
#include "machine/host_relay.h"
#include "machine/machine.h"
#include "sample_stats.h"
#include "shell/program_flow.h"
#include "trace/play_trace.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// The thread's own processor time, so that a busy machine's other work does
// not count against the run. WebAssembly has no such clock: there the wall
// time of its one thread stands in.
#ifdef __EMSCRIPTEN__
constexpr clockid_t kRunClock = CLOCK_MONOTONIC;
#else
constexpr clockid_t kRunClock = CLOCK_THREAD_CPUTIME_ID;
#endif
struct Clock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<Clock>;
    static time_point now() {
        timespec spent{};
        clock_gettime(kRunClock, &spent);
        return time_point(duration(spent.tv_sec * 1'000'000'000LL + spent.tv_nsec));
    }
};
constexpr size_t kFrameBytes = 64000;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Nanoseconds a frame for the copy of the back buffer to the screen and the
// compare with the last frame shown.
double bareFrameNanoseconds(int frames) {
    std::vector<uint8_t> back(kFrameBytes), screen(kFrameBytes), shown(kFrameBytes);
    size_t changed = 0;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        back[static_cast<size_t>(i) * 7919 % kFrameBytes] = static_cast<uint8_t>(i);
        std::memcpy(screen.data(), back.data(), kFrameBytes);
        if (std::memcmp(screen.data(), shown.data(), kFrameBytes) != 0) {
            std::memcpy(shown.data(), screen.data(), kFrameBytes);
            ++changed;
        }
    }
    const double seconds = secondsSince(start);
    if (changed == 0) {
        std::printf("(no frame changed)\n");
    }
    return seconds * 1e9 / frames;
}

// Times the stretches from one frame's present to the next; a blocking step
// between two frames (a prompt, a respawn's "Ready!") leaves that stretch out.
class FrameClock : public machine::HostRelay {
  public:
    using HostRelay::HostRelay;
    void framePresented(uint32_t frame) override {
        const Clock::time_point now = Clock::now();
        if (timing_) {
            const double spent = std::chrono::duration<double>(now - last_).count();
            inFrames_ += spent;
            ++timed_;
            if (!inRound5_) {
                inRound1_ += spent;
                ++timedRound1_;
            }
        }
        last_ = now;
        timing_ = true;
        frames_ = frame;
        HostRelay::framePresented(frame);
    }
    void stepBegun(const char* name) override {
#ifdef __EMSCRIPTEN__
        // The page gives the browser a turn in its waits, so its program is
        // built for sleeping in the middle of the game (Asyncify); one turn
        // here, outside the timed frames, builds this one the same way.
        if (!slept_) {
            slept_ = true;
            emscripten_sleep(0);
        }
#endif
        timing_ = false;
        inRound5_ = inRound5_ || std::strcmp(name, "runRound5") == 0;
        HostRelay::stepBegun(name);
    }
    double inFrames_ = 0;
    uint32_t timed_ = 0;
    double inRound1_ = 0;
    uint32_t timedRound1_ = 0;
    uint32_t frames_ = 0;

  private:
    bool slept_ = false;
    bool timing_ = false;
    bool inRound5_ = false;
    Clock::time_point last_;
};

struct GameRun {
    int status = 0;
    uint32_t frames = 0;
    double wholeSeconds = 0;
    double frameNs = 0;
    double round1FrameNs = 0;
};

// The whole game, from power-on to its end, in this process.
GameRun playGame(bool traced) {
    host::HeadlessHost host;
    FrameClock clock(host);
    trace::PlayTrace playTrace(clock, "trace.jsonl");
    machine::Host& watched = traced ? static_cast<machine::Host&>(playTrace) : clock;
    autopilot::Autopilot player(watched);
    machine::powerOn(player, {12, 0, 0, 0});
    const Clock::time_point start = Clock::now();
    GameRun run;
    run.status = shell::runProgram();
    run.wholeSeconds = secondsSince(start);
    playTrace.finish();
    run.frames = clock.frames_;
    run.frameNs = clock.inFrames_ * 1e9 / clock.timed_;
    run.round1FrameNs = clock.inRound1_ * 1e9 / clock.timedRound1_;
    return run;
}

// The game in a child process, its figures sent back through a pipe.
GameRun playGameApart(bool traced) {
#ifdef __EMSCRIPTEN__
    // WebAssembly has no child processes, so the games run here, one after
    // the other; only the first starts from a fresh process, so only its
    // figures (--runs 1, the plain game's) count there.
    return playGame(traced);
#else
    int ends[2];
    if (pipe(ends) != 0) {
        std::perror("round_bench: pipe");
        std::exit(1);
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const GameRun run = playGame(traced);
        const bool sent = write(ends[1], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
        _exit(sent ? 0 : 1);
    }
    close(ends[1]);
    GameRun run;
    const bool received = read(ends[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (child < 0 || !received || status != 0) {
        std::fprintf(stderr, "round_bench: the game's run failed\n");
        std::exit(1);
    }
    return run;
#endif
}

template <typename Field>
double median(std::vector<GameRun> runs, Field field) {
    std::sort(runs.begin(), runs.end(),
              [&](const GameRun& a, const GameRun& b) { return a.*field < b.*field; });
    return runs[runs.size() / 2].*field;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path data = KESTROVANE_DATA_DIR;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            data = argv[i];
        }
    }
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("round_bench." + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    for (const auto& file : std::filesystem::directory_iterator(data)) {
        std::filesystem::copy_file(file.path(), scratch / file.path().filename());
    }
    std::filesystem::current_path(scratch);

    std::vector<GameRun> plain;
    std::vector<GameRun> traced;
    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) {
        plain.push_back(playGameApart(false));
        traced.push_back(playGameApart(true));
        bare.push_back(bareFrameNanoseconds(20000));
    }
    const double floorNs = median(bare);
    const double frameNs = median(plain, &GameRun::frameNs);
    const double round1Ns = median(plain, &GameRun::round1FrameNs);
    const double whole = median(plain, &GameRun::wholeSeconds);
    const double wholeTraced = median(traced, &GameRun::wholeSeconds);
    const uint32_t frames = plain.front().frames;
    std::printf("medians of %d runs each\n", runs);
    std::printf("autopilot's whole game: status %d, %u frames of play in %.3f s (%.0f frames/s)\n",
                plain.front().status, frames, whole, frames / whole);
    std::printf("  with --trace:         %.3f s\n", wholeTraced);
    std::printf("a frame of play:        %8.0f ns (%.0f frames/s)\n", frameNs, 1e9 / frameNs);
    std::printf("  of round 1 alone:     %8.0f ns (%.0f frames/s)\n", round1Ns, 1e9 / round1Ns);
    std::printf("bare copy and compare:  %8.0f ns (%.0f frames/s)\n", floorNs, 1e9 / floorNs);
    std::printf("ratio, a frame of play to the bare frame:        %6.2f\n", frameNs / floorNs);
    std::printf("ratio, the whole game to a bare frame per frame: %6.2f\n",
                whole * 1e9 / frames / floorNs);
    std::printf("ratio, the whole game with --trace to without:   %6.2f\n", wholeTraced / whole);
    std::filesystem::current_path(data);
    std::filesystem::remove_all(scratch);
    return plain.front().status;
}
