// The window as a player meets it, measured from outside through the X
// server: from the exec of `kestrovane` to the window's first picture (its
// first damage) and to the logo on screen (the first damage after which the
// window shows more than black: the game dissolves the black screen for a
// second and reads the logo first); then, in round 1, key presses sent
// through XTEST at random moments of the refresh, each while play runs and
// the gun's strip has been still, and the time to the damage of that strip;
// then the process's CPU time over a stretch of play against a bare SDL loop
// on SDL's software renderer in a window of the same size, and the game's
// peak memory.
//
//   input_latency KESTROVANE DATA_DIR [--presses N]
//
// Run it on the display to be measured, e.g. under xvfb-run.
#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sample_stats.h"
#include "x_watch.h"

namespace {

using namespace bench;

constexpr char kTitle[] = "Kestrovane";
// Three waits for play in a row, once play has been seen, mean the game is over.
constexpr double kPlayWaitMs = 2000;

double cpuSecondsOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    // Fields after the name: state is the 3rd, utime the 14th, stime the 15th.
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        fields.push_back(text.substr(at, space - at));
        if (space == std::string::npos) {
            break;
        }
        at = space + 1;
    }
    if (fields.size() < 13) {
        return 0;
    }
    return (std::stod(fields[11]) + std::stod(fields[12])) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A bare SDL program's loop on the software renderer: a streamed 320 x 200
// texture shown at 70 a second in a window of `width` x `height`, changing
// its bottom quarter every frame as play does. The window's image goes
// straight to the X server, as the game's does: with SDL's framebuffer
// acceleration on, SDL would hand it through software OpenGL instead, at
// many times the cost. Its CPU seconds, in a child.
double bareLoopCpuSeconds(int width, int height, double seconds) {
    const pid_t child = fork();
    if (child == 0) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, width, height, 0);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                            SDL_TEXTUREACCESS_STREAMING, 320, 200)
                                        : nullptr;
        if (texture == nullptr) {
            _exit(1);
        }
        std::vector<uint32_t> argb(320 * 200, 0xFF203040u);
        const Clock::time_point begin = Clock::now();
        for (int n = 0; msSince(begin) < seconds * 1000; ++n) {
            for (int i = 150 * 320; i < 200 * 320; ++i) {
                argb[static_cast<size_t>(i)] =
                    0xFF000000u | static_cast<uint32_t>(i + n) * 2654435761u >> 8;
            }
            SDL_UpdateTexture(texture, nullptr, argb.data(), 320 * 4);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
            }
            std::this_thread::sleep_until(begin + (n + 1) * std::chrono::microseconds(14268));
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail("the bare SDL loop failed");
    }
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: input_latency KESTROVANE DATA_DIR [--presses N]\n");
        return 2;
    }
    int presses = 60;
    if (argc > 4 && std::strcmp(argv[3], "--presses") == 0) {
        presses = std::max(1, std::atoi(argv[4]));
    }
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("input_latency." + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    for (const auto& file : std::filesystem::directory_iterator(argv[2])) {
        std::filesystem::copy_file(file.path(), scratch / file.path().filename());
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    XWatch x;
    const std::string binary = std::filesystem::absolute(argv[1]).string();
    const Game game = startGame(binary, {}, scratch, {});
    Window window = 0;
    Rect place{};
    double firstPictureMs = -1;
    double logoMs = -1;
    while (logoMs < 0 && msSince(game.started) < 20000) {
        const std::vector<XRectangle> damage = x.nextDamage(5);
        if (window == 0) {
            window = x.findWindow(x.root(), kTitle);
            if (window != 0) {
                place = x.placeOf(window);
            }
        }
        if (window == 0) {
            continue;
        }
        for (const XRectangle& r : damage) {
            if (firstPictureMs < 0 && place.meets(r)) {
                firstPictureMs = msSince(game.started);
            }
        }
        if (x.showsPicture(window, place)) {
            logoMs = msSince(game.started);
        }
    }
    if (logoMs < 0) {
        kill(game.pid, SIGTERM);
        fail("the logo never showed");
    }
    std::printf("exec to the window's first picture: %.1f ms\n", firstPictureMs);
    std::printf("exec to logo on screen: %.1f ms\n", logoMs);

    enterRound1(x, window);
    place = x.placeOf(window);
    const double cpuBefore = cpuSecondsOf(game.pid);
    const Clock::time_point playBegun = Clock::now();

    const auto [strip, sky] = playPlaces(place);

    std::mt19937 random(21);
    std::uniform_real_distribution<double> pause(40, 120);
    std::vector<double> latencies;
    int missed = 0;
    int notInPlay = 0;
    Clock::time_point playEnded = playBegun;
    for (int i = 0; i < presses; ++i) {
        if (!awaitQuietPlay(x, {strip, sky}, pause(random), kPlayWaitMs)) {
            ++notInPlay;
            // Before the first press play may still be about to begin.
            if (notInPlay == (latencies.empty() ? 10 : 3)) {
                break;
            }
            continue;
        }
        notInPlay = 0;
        playEnded = Clock::now();
        const KeySym arrow = i % 2 == 0 ? XK_Right : XK_Left;
        x.key(arrow, true);
        const Clock::time_point pressed = Clock::now();
        const double latency = awaitDamage(x, strip, pressed, 250);
        x.key(arrow, false);
        if (std::getenv("WINDOW_BENCH_VERBOSE") != nullptr) {
            std::fprintf(stderr, "press %d at %.0f ms: %.1f ms\n", i, msSince(game.started),
                         latency);
        }
        if (latency < 0) {
            ++missed;
        } else {
            latencies.push_back(latency);
        }
    }
    // Up to the last press made in play.
    const double gameCpu = cpuSecondsOf(game.pid) - cpuBefore;
    const double playSeconds = std::chrono::duration<double>(playEnded - playBegun).count();

    kill(game.pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(game.pid, &status, 0, &usage);
    std::filesystem::remove_all(scratch);

    if (latencies.empty()) {
        fail("no press reached the screen");
    }
    double sum = 0;
    for (double ms : latencies) {
        sum += ms;
    }
    const double mean = sum / static_cast<double>(latencies.size());
    const double p50 = percentile(latencies, 0.5);
    const double p90 = percentile(latencies, 0.9);
    std::printf("key to screen, %zu presses in play (%d unseen in 250 ms):\n", latencies.size(),
                missed);
    std::printf("  mean %.1f ms (%.2f refreshes), p50 %.1f ms (%.2f), p90 %.1f ms (%.2f)\n", mean,
                mean / kRefreshMs, p50, p50 / kRefreshMs, p90, p90 / kRefreshMs);

    std::fflush(stdout);
    const double bareCpu = bareLoopCpuSeconds(place.width, place.height, playSeconds);
    std::printf(
        "window in play: %.1f %% of a core; bare SDL loop on the software renderer, "
        "%d x %d: %.1f %%; ratio %.2f\n",
        100 * gameCpu / playSeconds, place.width, place.height, 100 * bareCpu / playSeconds,
        gameCpu / bareCpu);
    std::printf("windowed peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
