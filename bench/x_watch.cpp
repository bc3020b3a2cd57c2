/*
 * Observes and drives a game window through one X connection. Damage on the root window arrives as
 * events that nextDamage collects, and awaitQuietPlay and awaitDamage build their timing on it,
 * while keys and focus go out as requests. A run goes from startGame, which forks the program and
 * pipes the name in, through finding the window, to enterRound1 and then the waits, which look at
 * the rectangles playPlaces computes.
 */
#include "x_watch.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

// A window that is not viewable yet cannot be read: that is no failure.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// exit does not unwind the stack, so destructors of the callers' locals do not run; a child
// process they own must be stopped beforehand.
void fail(const char* why) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why);
    std::exit(1);
}

XWatch::XWatch() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        fail("no X display");
    }
    // The handler holds for the whole process. Xlib's default one would end the program on the
    // first protocol error, such as reading a window that has just vanished.
    XSetErrorHandler(ignoreXError);
    int error = 0;
    int major = 0;
    int minor = 0;
    // damageEvent_ receives the extension's first event number, which nextDamage needs to
    // recognise its events; the other numbers are discarded.
    if (!XDamageQueryExtension(display_, &damageEvent_, &error) ||
        !XTestQueryExtension(display_, &error, &error, &major, &minor)) {
        fail("the X server lacks DAMAGE or XTEST");
    }
    root_ = DefaultRootWindow(display_);
    // Raw rectangles are reported for each change, so the damage need not be subtracted before
    // more reports come.
    damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
    XFlush(display_);
}

XWatch::~XWatch() {
    XCloseDisplay(display_);
}

std::vector<XRectangle> XWatch::nextDamage(double ms) {
    std::vector<XRectangle> rects;
    const Clock::time_point start = Clock::now();
    while (rects.empty()) {
        // The queue is emptied before select, because Xlib may already have read events off the
        // socket, and select would not see those. With `ms` at 0 or below, this still gathers once
        // what is pending.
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
        // Each wait is capped at 5 ms, which also keeps the microseconds below a full second: 2 ms
        // left gives 2000, 50 ms left gives 5000.
        timeval timeout{0, static_cast<suseconds_t>(std::min(left, 5.0) * 1000)};
        select(ConnectionNumber(display_) + 1, &ready, nullptr, nullptr, &timeout);
    }
    return rects;
}

// Searches depth first, and the title must match exactly. `under` itself is not compared.
Window XWatch::findWindow(Window under, const char* title) {
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, under, &rootReturn, &parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    // A match ends the loop through its condition instead of a return, so the child list is still
    // freed below.
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
            if (std::strcmp(name, title) == 0) {
                found = children[i];
            }
            XFree(name);
        }
        if (found == 0) {
            found = findWindow(children[i], title);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

Rect XWatch::placeOf(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the corner is translated to the root.
    XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

bool XWatch::showsPicture(Window window, const Rect& place) {
    XImage* row =
        XGetImage(display_, window, 0, place.height / 2, place.width, 1, AllPlanes, ZPixmap);
    // Null is the answer for a window that is not viewable; the caller can simply ask again later.
    if (row == nullptr) {
        return false;
    }
    bool lit = false;
    for (int x = 0; x < place.width && !lit; ++x) {
        // The mask drops the top byte of a 32-bit pixel, which is not colour and may be set on a
        // black one.
        lit = (XGetPixel(row, x, 0) & 0xFFFFFF) != 0;
    }
    XDestroyImage(row);
    return lit;
}

// XTEST keys go to whichever window has the focus, so focus comes first. The flush sends the key
// now instead of when the buffer next empties, which matters to anyone timing it.
void XWatch::key(KeySym symbol, bool down) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, symbol), down ? True : False, 0);
    XFlush(display_);
}

void XWatch::focus(Window window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XFlush(display_);
}

Game startGame(const std::string& binary, const std::vector<std::string>& arguments,
               const std::filesystem::path& directory, const std::filesystem::path& errors) {
    int input[2];
    if (pipe(input) != 0) {
        fail("pipe");
    }
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    Game game;
    // Taken before the fork, so times measured from it include creating the process and loading
    // the program.
    game.started = Clock::now();
    game.pid = fork();
    if (game.pid == 0) {
        dup2(input[0], STDIN_FILENO);
        close(input[0]);
        close(input[1]);
        std::freopen("/dev/null", "w", stdout);
        if (!errors.empty()) {
            std::freopen(errors.c_str(), "w", stderr);
        }
        // Changed after `errors` is opened and before the exec: a relative `errors` is resolved
        // from the caller's directory, a relative `binary` from the new one.
        std::filesystem::current_path(directory);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(input[0]);
    // The name at the title screen, as a player types it.
    const char name[] = "Bencher\n";
    // Eight bytes, without the terminating zero. They fit in the pipe's buffer, so the write need
    // not wait for the child to read.
    if (write(input[1], name, sizeof name - 1) < 0) {
        fail("cannot type the name");
    }
    // After the name the game reads end of file on its standard input.
    close(input[1]);
    return game;
}

// Goes by fixed waits and checks nothing on the screen; it takes at least 3 * 4.06 + 4 = 16.18 s.
void enterRound1(XWatch& x, Window window) {
    x.focus(window);
    for (KeySym symbol : {XK_space, XK_n, XK_space}) {
        usleep(4'000'000);
        x.key(symbol, true);
        usleep(60'000);
        x.key(symbol, false);
    }
    usleep(4'000'000);
}

PlayPlaces playPlaces(const Rect& place) {
    // A window of 640x500 at the origin gives a picture 480 high from y = 10, a strip from 10 +
    // 412 = 422 that is 33 high, and a sky of 412 rows above it. In a window wider than 4:3, both
    // rectangles still span its full width.
    const int pictureHeight = std::min(place.height, place.width * 3 / 4);
    const int pictureY = place.y + (place.height - pictureHeight) / 2;
    const Rect strip{place.x, pictureY + kGunTop * pictureHeight / 200, place.width,
                     (kGunBottom - kGunTop) * pictureHeight / 200};
    return {strip, {place.x, pictureY, place.width, strip.y - pictureY}};
}

bool awaitQuietPlay(XWatch& x, const PlayPlaces& places, double pauseMs, double limitMs) {
    const Clock::time_point quietFrom = Clock::now();
    Clock::time_point stillSince = Clock::now();
    // Set a second back so that the sky counts as still until its first damage is seen.
    Clock::time_point skyMoved = Clock::now() - std::chrono::seconds(1);
    // Ends when the pause is over, the strip has been still for 50 ms and the sky has moved within
    // the last 60 ms, about four refreshes. `pauseMs` has to be below `limitMs`, or the answer is
    // false.
    while ((msSince(quietFrom) < pauseMs || msSince(stillSince) < 50 || msSince(skyMoved) > 60) &&
           msSince(quietFrom) < limitMs) {
        for (const XRectangle& r : x.nextDamage(2)) {
            // A rectangle that touches both places counts for the strip alone.
            if (places.strip.meets(r)) {
                stillSince = Clock::now();
            } else if (places.sky.meets(r)) {
                skyMoved = Clock::now();
            }
        }
    }
    return msSince(quietFrom) < limitMs;
}

// The time is taken when the event is read here, so it includes the trip from the server. Damage
// elsewhere is dropped and the wait goes on with what is left of the limit; if that has already
// passed, -1 comes back without a look at the queue.
double awaitDamage(XWatch& x, const Rect& place, Clock::time_point from, double limitMs) {
    while (msSince(from) < limitMs) {
        for (const XRectangle& r : x.nextDamage(limitMs - msSince(from))) {
            if (place.meets(r)) {
                return msSince(from);
            }
        }
    }
    return -1;
}

}  // namespace bench
