// What a present costs the processor: the game window's present path against
// a bare SDL program that streams a 320 x 200 texture to a window of the same
// size: on the renderer SDL picks, on its software renderer as SDL sets it up
// (SDL_RENDER_DRIVER=software), and on that renderer drawing straight into
// the window system's image (SDL_FRAMEBUFFER_ACCELERATION=0). Each loop runs
// in a process of its own, since SDL decides once per process how windows
// get their surfaces. Two kinds of frames: scrolling, where every row
// changes, and play, where a quarter of the rows change a frame. Each shows the same
// changing frames at 70 a second, 3 s of them unless told (eight loops, about
// 25 s in all); CPU seconds of all the process's threads come from getrusage. Run
// it on the display to be measured, e.g. under xvfb-run for Mesa's software renderer.
//
//   present_bench [--frames N] [--fullscreen]
#include <SDL2/SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "host/common/frame_pixels.h"
#include "host/desktop/picture_layout.h"
#include "host/sdl/sdl_display.h"
#include "machine/machine.h"

namespace {

constexpr int kPresentsPerSecond = 70;
// Shader compilation and first allocations are not what is measured.
constexpr int kWarmUpFrames = 20;

struct Options {
    int frames = 210;
    bool fullscreen = false;
};

struct Frames {
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> dac;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Frames makeFrames() {
    Frames frames{std::vector<uint8_t>(machine::kVisibleBytes),
                  std::vector<uint8_t>(machine::kDacBytes)};
    for (size_t i = 0; i < machine::kDacBytes; ++i) {
        frames.dac[i] = static_cast<uint8_t>((i / 3) & 0x3F);
    }
    return frames;
}

bool playFrames = false;

// Diagonal bands of a 6-bit grey ramp that move a pixel a frame: scrolling
// changes every row; play only 50 rows, a band that moves down the frame.
void drawFrame(Frames& frames, int number) {
    const int first = playFrames ? number * 7 % (host::kFrameHeight - 50) : 0;
    const int end = playFrames ? first + 50 : host::kFrameHeight;
    for (int y = first; y < end; ++y) {
        for (int x = 0; x < host::kFrameWidth; ++x) {
            frames.pixels[static_cast<size_t>(y * host::kFrameWidth + x)] =
                static_cast<uint8_t>((x + y + number) / 4);
        }
    }
}

// Shows `count` frames at 70 a second through `present`, after a warm-up,
// and answers the CPU seconds they took.
template <typename Present>
double timePresents(int count, Frames& frames, Present present) {
    for (int n = 0; n < kWarmUpFrames; ++n) {
        drawFrame(frames, n);
        present(frames);
    }
    const double start = cpuSeconds();
    const auto begin = std::chrono::steady_clock::now();
    for (int n = 0; n < count; ++n) {
        drawFrame(frames, n);
        present(frames);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        std::this_thread::sleep_until(begin + (n + 1) * std::chrono::nanoseconds(1'000'000'000) /
                                                  kPresentsPerSecond);
    }
    return cpuSeconds() - start;
}

double runBare(const Options& options, Frames& frames) {
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    const host::PixelSize size = host::defaultWindowSize(usable.w, usable.h);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING,
                                                        host::kFrameWidth, host::kFrameHeight)
                                    : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "present_bench: no bare window: %s\n", SDL_GetError());
        std::exit(1);
    }
    std::vector<uint32_t> argb(machine::kVisibleBytes);
    const double seconds = timePresents(options.frames, frames, [&](const Frames& frame) {
        uint32_t palette[256];
        host::dacToArgb(frame.dac.data(), palette);
        host::frameThroughPalette(frame.pixels.data(), palette, argb.data());
        SDL_UpdateTexture(texture, nullptr, argb.data(), host::kFrameWidth * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    });
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::printf("bare SDL loop:  %4d x %-4d %-10s %6.3f CPU s  %6.2f ms a present\n", width, height,
                info.name, seconds, seconds * 1000 / options.frames);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return seconds;
}

double runGame(const Options& options, Frames& frames) {
    auto display = host::SdlDisplay::open();
    if (display == nullptr) {
        std::exit(1);
    }
    if (options.fullscreen) {
        display->toggleFullscreen();
    }
    const double seconds = timePresents(options.frames, frames, [&](const Frames& frame) {
        display->show(frame.pixels.data(), frame.dac.data());
    });
    const bool gpu = display->path() == host::PresentPath::GpuPasses;
    std::printf("game's present: %-11s %-10s %6.3f CPU s  %6.2f ms a present\n", "",
                gpu ? "GPU passes" : "processor", seconds, seconds * 1000 / options.frames);
    return seconds;
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            options.fullscreen = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            options.frames = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: present_bench [--frames N] [--fullscreen]\n");
            std::exit(2);
        }
    }
    return options;
}

// The CPU seconds of `run` in a child process of its own, with `settings`
// (pairs of SDL hint names and values) in force.
template <typename Run>
double apart(std::vector<std::pair<const char*, const char*>> settings, Run run) {
    std::fflush(stdout);
    int ends[2];
    if (pipe(ends) != 0) {
        std::exit(1);
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        for (const auto& [name, value] : settings) {
            SDL_SetHint(name, value);
        }
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "present_bench: %s\n", SDL_GetError());
            _exit(1);
        }
        const double seconds = run();
        std::fflush(stdout);
        SDL_Quit();
        _exit(write(ends[1], &seconds, sizeof seconds) == sizeof seconds ? 0 : 1);
    }
    close(ends[1]);
    double seconds = 0;
    const bool received = read(ends[0], &seconds, sizeof seconds) == sizeof seconds;
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!received || status != 0) {
        std::fprintf(stderr, "present_bench: a loop failed\n");
        std::exit(1);
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    Frames frames = makeFrames();
    for (bool play : {false, true}) {
        playFrames = play;
        std::printf("%s frames:\n",
                    play ? "play (50 rows change)" : "scrolling (every row changes)");
        const double bare = apart({}, [&] { return runBare(options, frames); });
        const double software =
            apart({{SDL_HINT_RENDER_DRIVER, "software"}}, [&] { return runBare(options, frames); });
        const double straight =
            apart({{SDL_HINT_RENDER_DRIVER, "software"}, {SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"}},
                  [&] { return runBare(options, frames); });
        const double game = apart({}, [&] { return runGame(options, frames); });
        std::printf("ratio game / bare: %.2f\n", game / bare);
        std::printf("ratio game / bare on the software renderer: %.2f\n", game / software);
        std::printf("ratio game / bare on the software renderer, straight: %.2f\n",
                    game / straight);
    }
    return 0;
}
