// The window from outside, through the X server: its damage reports, its
// windows and synthetic keys; and the game started as a player starts it,
// its name typed at the title screen, then taken into round 1.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

constexpr double kRefreshMs = 1000.0 * 800 * 449 / 25175000;  // 14.27 ms
// The gun's rows of the 200-row picture, above the status line.
constexpr int kGunTop = 172;
constexpr int kGunBottom = 186;

double msSince(Clock::time_point start);
[[noreturn]] void fail(const char* why);

struct Rect {
    int x, y, width, height;
    bool meets(const XRectangle& r) const {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
};

class XWatch {
  public:
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;
    Window root() const { return root_; }
    // Waits up to `ms` for damage; answers the rectangles that came, in
    // root coordinates, and empty on a timeout.
    std::vector<XRectangle> nextDamage(double ms);
    // The window titled `title` under `under`, or 0.
    Window findWindow(Window under, const char* title);
    // The window's place on the root.
    Rect placeOf(Window window);
    // Whether the window's middle row holds anything but black.
    bool showsPicture(Window window, const Rect& place);
    void key(KeySym symbol, bool down);
    void focus(Window window);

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

// `binary` with `arguments`, in `directory`, its standard output thrown away
// and its standard error into `errors` (if not empty); the name typed.
Game startGame(const std::string& binary, const std::vector<std::string>& arguments,
               const std::filesystem::path& directory, const std::filesystem::path& errors);

// Past the logo, no story, the intro; then "Ready!". Each key waits for the
// pictures and transitions before its prompt.
void enterRound1(XWatch& x, Window window);

// The picture's place in the window, 4:3 and centred: the gun's strip and
// the sky above it.
struct PlayPlaces {
    Rect strip;
    Rect sky;
};
PlayPlaces playPlaces(const Rect& window);

// A random moment of the refresh, at least `pauseMs` from now, after the
// strip has been still a while and while play runs: the sky above the strip
// moves ("Ready!" and a death hold it). False when play did not run within
// `limitMs`.
bool awaitQuietPlay(XWatch& x, const PlayPlaces& places, double pauseMs, double limitMs);

// Milliseconds from `from` to the first damage of `place`, or -1 when none
// came within `limitMs` of it.
double awaitDamage(XWatch& x, const Rect& place, Clock::time_point from, double limitMs);

}  // namespace bench
