// Whether the sound holds under load: the autopilot's game in the window,
// pinned to one processor with busy loops on the same processor, its sound
// recorded at the null sink of a sound server of the benchmark's own. The
// game's own mix has no silence shorter than a second within its sounds
// (checked here on its headless WAV), so every such silence at the sink is a
// dropout. Prints the dropouts and the game's own count of underruns.
//
//   sound_under_load KESTROVANE DATA_DIR [--seconds S] [--busy N] [--processor P]
//
// S (90 unless given) seconds of the game, N (2 unless given) busy loops, on
// processor P (the last this process may use unless given).
// Run it on an X server, e.g. under xvfb-run; pulseaudio, parec and taskset
// must be on the path.
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound_server.h"
#include "x_watch.h"

namespace {

using namespace bench;
namespace fs = std::filesystem;

constexpr double kShortestDropoutMs = 2;
constexpr double kLongestDropoutMs = 1000;

struct Silence {
    double atS;
    double ms;
};

// Runs of exact silence from 2 ms to a second, with sound on both sides.
std::vector<Silence> silencesWithin(const std::vector<int16_t>& samples, int rate) {
    std::vector<Silence> found;
    size_t start = 0;
    bool heard = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) {
            continue;
        }
        const double ms = 1000.0 * static_cast<double>(i - start) / rate;
        if (heard && ms >= kShortestDropoutMs && ms < kLongestDropoutMs) {
            found.push_back({static_cast<double>(start) / rate, ms});
        }
        heard = true;
        start = i + 1;
    }
    return found;
}

// The samples of a 16-bit mono WAV as the game writes it, and its rate.
std::vector<int16_t> readWav(const fs::path& path, int& rate) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    if (bytes.size() < 44) {
        fail("the game wrote no WAV");
    }
    const auto word = [&](size_t at) {
        return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                           << 8;
    };
    rate = static_cast<int>(word(24) | word(26) << 16);
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
}

// The last processor this process may run on.
int lastProcessor() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        fail("sched_getaffinity");
    }
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (CPU_ISSET(cpu, &set)) {
            return cpu;
        }
    }
    fail("no processor");
}

pid_t startBusyLoop(int cpu) {
    const pid_t pid = fork();
    if (pid == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof set, &set);
        volatile unsigned long spin = 0;
        for (;;) {
            spin = spin + 1;
        }
    }
    return pid;
}

void copyData(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& file : fs::directory_iterator(from)) {
        fs::copy_file(file.path(), to / file.path().filename());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: sound_under_load KESTROVANE DATA_DIR [--seconds S] [--busy N] "
                     "[--processor P]\n");
        return 2;
    }
    int seconds = 90;
    int busy = 2;
    int cpu = lastProcessor();
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--busy") == 0) {
            busy = std::max(0, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--processor") == 0) {
            cpu = std::max(0, std::atoi(argv[i + 1]));
        }
    }
    const fs::path scratch =
        fs::temp_directory_path() / ("sound_under_load." + std::to_string(getpid()));
    copyData(argv[2], scratch / "mix");
    copyData(argv[2], scratch / "game");
    const std::string binary = fs::absolute(argv[1]).string();

    const pid_t mixer =
        spawn({binary, "--headless", "--autopilot", "--audio", (scratch / "mix.wav").string(),
               "--data", (scratch / "mix").string()},
              scratch / "mix.err", nullptr);
    waitpid(mixer, nullptr, 0);
    int mixRate = 0;
    const std::vector<int16_t> mix = readWav(scratch / "mix.wav", mixRate);
    const std::vector<Silence> inMix = silencesWithin(mix, mixRate);

    std::vector<int16_t> heard;
    {
        const PulseServer pulse(scratch / "pulse");
        setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
        SinkWatch sink(scratch / "parec.log", true);
        std::vector<pid_t> loops;
        for (int i = 0; i < busy; ++i) {
            loops.push_back(startBusyLoop(cpu));
        }
        const pid_t game = spawn({"taskset", "-c", std::to_string(cpu), binary, "--autopilot",
                                  "--verbose", "--data", (scratch / "game").string()},
                                 scratch / "game.err", nullptr);
        sleep(static_cast<unsigned>(seconds));
        stop(game);
        for (const pid_t loop : loops) {
            kill(loop, SIGKILL);
            waitpid(loop, nullptr, 0);
        }
        heard = sink.samples();
    }
    const std::vector<Silence> dropouts = silencesWithin(heard, kSinkRate);

    std::printf("the autopilot's game in the window for %d s, on processor %d with %d busy loops\n",
                seconds, cpu, busy);
    std::printf("the game's own mix: %zu silences of 2 ms to 1 s within its sound\n", inMix.size());
    double total = 0;
    double longest = 0;
    for (const Silence& s : dropouts) {
        total += s.ms;
        longest = std::max(longest, s.ms);
    }
    std::printf("dropouts at the sink: %zu, %.1f ms in all, the longest %.1f ms\n", dropouts.size(),
                total, longest);
    for (size_t i = 0; i < dropouts.size() && i < 10; ++i) {
        std::printf("  %.3f s into the recording: %.1f ms\n", dropouts[i].atS, dropouts[i].ms);
    }
    printGameReport(scratch / "game.err");
    fs::remove_all(scratch);
    return heard.empty() ? 1 : 0;
}
