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

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kRefreshMs = 1000.0 * 800 * 449 / 25175000;  // 14.27 ms
constexpr char kTitle[] = "Kestrovane";
// The gun's rows of the 200-row picture, above the status line.
constexpr int kGunTop = 172;
constexpr int kGunBottom = 186;
// A press waits this long at most for play to run; three such waits in a
// row, once play has been seen, mean the game is over.
constexpr double kPlayWaitMs = 2000;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "input_latency: %s\n", why);
    std::exit(1);
}

struct Rect {
    int x, y, width, height;
    bool meets(const XRectangle& r) const {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
};

// A window that is not viewable yet cannot be read: that is no failure.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

class XWatch {
  public:
    XWatch() : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr) {
            fail("no X display");
        }
        XSetErrorHandler(ignoreXError);
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error) ||
            !XTestQueryExtension(display_, &error, &error, &major, &minor)) {
            fail("the X server lacks DAMAGE or XTEST");
        }
        root_ = DefaultRootWindow(display_);
        damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
        XFlush(display_);
    }
    ~XWatch() { XCloseDisplay(display_); }
    Window root() const { return root_; }

    // Waits up to `ms` for damage; answers the rectangles that came, in
    // root coordinates, and empty on a timeout.
    std::vector<XRectangle> nextDamage(double ms) {
        std::vector<XRectangle> rects;
        const Clock::time_point start = Clock::now();
        while (rects.empty()) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damageEvent_ + XDamageNotify) {
                    rects.push_back(reinterpret_cast<XDamageNotifyEvent&>(event).area);
                }
            }
            if (!rects.empty()) {
                break;
            }
            const double left = ms - msSince(start);
            if (left <= 0) {
                break;
            }
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(ConnectionNumber(display_), &ready);
            timeval timeout{0, static_cast<suseconds_t>(std::min(left, 5.0) * 1000)};
            select(ConnectionNumber(display_) + 1, &ready, nullptr, nullptr, &timeout);
        }
        return rects;
    }

    Window findWindow(Window under) {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, under, &rootReturn, &parent, &children, &count) == 0) {
            return 0;
        }
        Window found = 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
                if (std::strcmp(name, kTitle) == 0) {
                    found = children[i];
                }
                XFree(name);
            }
            if (found == 0) {
                found = findWindow(children[i]);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    // The window's place on the root.
    Rect placeOf(Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
        return {x, y, attributes.width, attributes.height};
    }

    // Whether the window's middle row holds anything but black.
    bool showsPicture(Window window, const Rect& place) {
        XImage* row =
            XGetImage(display_, window, 0, place.height / 2, place.width, 1, AllPlanes, ZPixmap);
        if (row == nullptr) {
            return false;
        }
        bool lit = false;
        for (int x = 0; x < place.width && !lit; ++x) {
            lit = (XGetPixel(row, x, 0) & 0xFFFFFF) != 0;
        }
        XDestroyImage(row);
        return lit;
    }

    void key(KeySym symbol, bool down) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, symbol), down ? True : False, 0);
        XFlush(display_);
    }

    void focus(Window window) {
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        XFlush(display_);
    }

  private:
    Display* display_;
    Window root_ = 0;
    Damage damage_ = 0;
    int damageEvent_ = 0;
};

struct Game {
    pid_t pid = -1;
    Clock::time_point started;
};

Game startGame(const char* binary, const std::filesystem::path& directory) {
    int input[2];
    if (pipe(input) != 0) {
        fail("pipe");
    }
    Game game;
    game.started = Clock::now();
    game.pid = fork();
    if (game.pid == 0) {
        dup2(input[0], STDIN_FILENO);
        close(input[0]);
        close(input[1]);
        std::freopen("/dev/null", "w", stdout);
        std::filesystem::current_path(directory);
        execl(binary, binary, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    // The name at the title screen, as a player types it.
    const char name[] = "Bencher\n";
    if (write(input[1], name, sizeof name - 1) < 0) {
        fail("cannot type the name");
    }
    close(input[1]);
    return game;
}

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
    const Game game = startGame(binary.c_str(), scratch);
    Window window = 0;
    Rect place{};
    double firstPictureMs = -1;
    double logoMs = -1;
    while (logoMs < 0 && msSince(game.started) < 20000) {
        const std::vector<XRectangle> damage = x.nextDamage(5);
        if (window == 0) {
            window = x.findWindow(x.root());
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

    // Into round 1: past the logo, no story, the intro; then "Ready!". Each key
    // waits for the pictures and transitions before its prompt.
    x.focus(window);
    for (KeySym symbol : {XK_space, XK_n, XK_space}) {
        usleep(4'000'000);
        x.key(symbol, true);
        usleep(60'000);
        x.key(symbol, false);
    }
    usleep(4'000'000);
    place = x.placeOf(window);
    const double cpuBefore = cpuSecondsOf(game.pid);
    const Clock::time_point playBegun = Clock::now();

    // The picture's place in the window, 4:3 and centred, and the gun's rows.
    const int pictureHeight = std::min(place.height, place.width * 3 / 4);
    const int pictureY = place.y + (place.height - pictureHeight) / 2;
    const Rect strip{place.x, pictureY + kGunTop * pictureHeight / 200, place.width,
                     (kGunBottom - kGunTop) * pictureHeight / 200};
    const Rect sky{place.x, pictureY, place.width, strip.y - pictureY};

    std::mt19937 random(21);
    std::uniform_real_distribution<double> pause(40, 120);
    std::vector<double> latencies;
    int missed = 0;
    int notInPlay = 0;
    Clock::time_point playEnded = playBegun;
    for (int i = 0; i < presses; ++i) {
        // A random moment of the refresh, after the strip has been still a while.
        // Play runs when the sky above the strip moves; "Ready!" and a death
        // hold it.
        const Clock::time_point quietFrom = Clock::now();
        const double wait = pause(random);
        Clock::time_point stillSince = Clock::now();
        Clock::time_point skyMoved = Clock::now() - std::chrono::seconds(1);
        while ((msSince(quietFrom) < wait || msSince(stillSince) < 50 || msSince(skyMoved) > 60) &&
               msSince(quietFrom) < kPlayWaitMs) {
            for (const XRectangle& r : x.nextDamage(2)) {
                if (strip.meets(r)) {
                    stillSince = Clock::now();
                } else if (sky.meets(r)) {
                    skyMoved = Clock::now();
                }
            }
        }
        if (msSince(quietFrom) >= kPlayWaitMs) {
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
        double latency = -1;
        while (latency < 0 && msSince(pressed) < 250) {
            for (const XRectangle& r : x.nextDamage(250 - msSince(pressed))) {
                if (latency < 0 && strip.meets(r)) {
                    latency = msSince(pressed);
                }
            }
        }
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
