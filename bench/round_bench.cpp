// Frames of play per second: the autopilot's whole game on the headless
// host, beside a bare loop in the same run that copies and compares 64,000
// bytes a frame, the unavoidable cost of a present.
//
//   build/bench/round_bench [DATA_DIR]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "autopilot/autopilot.h"
#include "host/headless/headless_host.h"
#include "machine/host_relay.h"
#include "machine/machine.h"
#include "shell/program_flow.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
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

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data = argc > 1 ? argv[1] : KESTROVANE_DATA_DIR;
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "round_bench";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    for (const auto& file : std::filesystem::directory_iterator(data)) {
        std::filesystem::copy_file(file.path(), scratch / file.path().filename());
    }
    std::filesystem::current_path(scratch);

    machine::HeadlessHost host;
    FrameClock clock(host);
    autopilot::Autopilot player(clock);
    machine::powerOn(player, {12, 0, 0, 0});
    const Clock::time_point start = Clock::now();
    const int status = shell::runProgram();
    const double whole = secondsSince(start);
    const double bare = bareFrameNanoseconds(20000);

    const double game = clock.inFrames_ * 1e9 / clock.timed_;
    std::printf("autopilot's whole game: status %d, %u frames of play in %.3f s (%.0f frames/s)\n",
                status, clock.frames_, whole, clock.frames_ / whole);
    std::printf("a frame of play:        %8.0f ns (%.0f frames/s)\n", game, 1e9 / game);
    const double round1 = clock.inRound1_ * 1e9 / clock.timedRound1_;
    std::printf("  of round 1 alone:     %8.0f ns (%.0f frames/s)\n", round1, 1e9 / round1);
    std::printf("bare copy and compare:  %8.0f ns (%.0f frames/s)\n", bare, 1e9 / bare);
    std::printf("ratio:                  %8.2f\n", game / bare);
    std::filesystem::current_path(data);
    std::filesystem::remove_all(scratch);
    return status;
}
