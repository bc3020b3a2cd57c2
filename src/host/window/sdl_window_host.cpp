// The machine's host for players: the SDL window while the game is in mode
// 19, the terminal as the text console, real time, keys and sound.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "host/window/sdl_audio.h"
#include "host/window/sdl_display.h"
#include "host/window/sdl_gamepad.h"
#include "host/window/sdl_keys.h"
#include "host/window/sdl_pacer.h"
#include "host/window/sdl_screenshot.h"
#include "host/window/terminal_console.h"
#include "host/window/window_host.h"
#include "machine/console.h"

namespace machine {

namespace {

uint64_t realTimeNs() {
    const unsigned __int128 counter = SDL_GetPerformanceCounter();
    return static_cast<uint64_t>(counter * 1'000'000'000u / SDL_GetPerformanceFrequency());
}

void sleepNs(uint64_t ns) {
    const timespec span{static_cast<time_t>(ns / 1'000'000'000u),
                        static_cast<long>(ns % 1'000'000'000u)};
    nanosleep(&span, nullptr);
}

// How often a stopped machine looks whether the run has been asked to end.
constexpr int kStoppedCheckMs = 100;
// The name the game gives its yes-or-no waits.
constexpr char kAnswerWait[] = "an answer";

void queueBytes(const SetOneBytes& bytes) {
    for (uint8_t i = 0; i < bytes.count; ++i) {
        queueScanCode(bytes.bytes[i], now());
    }
}

void queueBytes(const std::vector<SetOneBytes>& sent) {
    for (const SetOneBytes& bytes : sent) {
        queueBytes(bytes);
    }
}

// Alt+Enter and F11 belong to the window, not to the game.
bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
    return key.keysym.scancode == SDL_SCANCODE_F11 ||
           (key.keysym.scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT) != 0);
}

// Owns SDL itself, so that it is shut down after everything that used it.
class SdlLibrary {
  public:
    SdlLibrary() {
        // The program's own handlers end the run on SIGINT and SIGTERM.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_Init(0);
    }
    ~SdlLibrary() { SDL_Quit(); }
};

class SdlWindowHost final : public Host {
  public:
    explicit SdlWindowHost(const WindowOptions& options)
        : audio_(options.sound), keepRunning_(options.keepRunning) {}

    void videoModeSet(uint8_t mode) override {
        if (mode == kGraphicsMode && display_ == nullptr) {
            terminal_.flush();
            display_ = SdlDisplay::open();
            if (display_ == nullptr) {
                requestEnd(1);
            }
        } else if (mode == kTextMode) {
            display_.reset();
            keys_ = HeldKeys{};
        }
    }

    void showFrame(const uint8_t* pixels, const uint8_t* dac) override {
        if (display_ != nullptr) {
            display_->show(pixels, dac);
        }
        shownPixels_.assign(pixels, pixels + kVisibleBytes);
        shownDac_.assign(dac, dac + kDacBytes);
    }

    void pollInput() override {
        terminal_.flush();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            handle(event);
        }
        if (stopped_) {
            waitForFocus();
        }
    }

    void waitUntil(uint64_t deadline) override {
        for (uint64_t wait = pacer_.waitFor(deadline, realTimeNs()); wait > 0;
             wait = pacer_.waitFor(deadline, realTimeNs())) {
            sleepNs(wait);
        }
    }

    bool audioAvailable() override { return audio_.available(); }
    bool openAudio(uint32_t rate) override { return audio_.open(rate); }
    void closeAudio() override { audio_.close(); }
    void playAudio(const int16_t* samples, size_t count) override { audio_.play(samples, count); }

    void consoleCellChanged(int row, int column, const ConsoleCell& cell) override {
        terminal_.drawCell(row, column, cell);
    }

    void consoleCursorMoved(int row, int column) override { terminal_.moveCursor(row, column); }

    int readInputChar() override {
        // The terminal echoes into the cells under the cursor, in their colours.
        return terminal_.readChar(consoleCell(consoleCursorRow(), consoleCursorColumn()));
    }

    void discardInput() override { terminal_.discardInput(); }

    void inputWaitStarted(const char* what) override {
        answering_ = std::strcmp(what, kAnswerWait) == 0;
    }
    void inputWaitEnded() override { answering_ = false; }

  private:
    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                requestEnd(0);
                break;
            case SDL_KEYDOWN:
                if (isFullscreenToggle(event.key)) {
                    if (event.key.repeat == 0 && display_ != nullptr) {
                        display_->toggleFullscreen();
                    }
                } else if (event.key.keysym.scancode == SDL_SCANCODE_F12) {
                    if (event.key.repeat == 0) {
                        takeScreenshot();
                    }
                } else {
                    queueBytes(keys_.press(event.key.keysym.scancode));
                }
                break;
            case SDL_KEYUP:
                // The window's own keys find themselves not held and send nothing.
                queueBytes(keys_.release(event.key.keysym.scancode));
                break;
            case SDL_WINDOWEVENT:
                handleWindow(event.window);
                break;
            default:
                queueBytes(pads_.handle(event, answering_));
                break;
        }
    }

    void takeScreenshot() {
        if (shownPixels_.empty() || videoMode() != kGraphicsMode) {
            return;
        }
        const std::string directory = screenshotDirectory();
        const std::string path =
            saveScreenshot(directory, shownPixels_.data(), shownDac_.data(), std::time(nullptr));
        if (path.empty()) {
            std::fprintf(stderr, "kestrovane: cannot write a screenshot into %s\n",
                         directory.c_str());
        } else {
            std::fprintf(stderr, "kestrovane: screenshot %s\n", path.c_str());
        }
    }

    // The machine stands still, the clock with it, until the window is in
    // front again; then real time is tied to the clock afresh.
    void waitForFocus() {
        audio_.setMuted(true);
        SDL_Event event;
        while (stopped_ && requestedEnd() < 0) {
            if (SDL_WaitEventTimeout(&event, kStoppedCheckMs) != 0) {
                handle(event);
            }
        }
        pacer_.rebase();
        audio_.setMuted(false);
    }

    void handleWindow(const SDL_WindowEvent& window) {
        switch (window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                queueBytes(keys_.releaseAll());
                queueBytes(pads_.releaseAll());
                stopped_ = !keepRunning_;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                stopped_ = false;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (display_ != nullptr) {
                    display_->redraw();
                }
                break;
            default:
                break;
        }
    }

    // Declared first, so that the terminal is put back last.
    TerminalConsole terminal_;
    SdlLibrary sdl_;
    SdlAudio audio_;
    std::unique_ptr<SdlDisplay> display_;
    HeldKeys keys_;
    Gamepads pads_;
    RealTimePacer pacer_;
    bool keepRunning_;
    bool stopped_ = false;
    bool answering_ = false;
    std::vector<uint8_t> shownPixels_;
    std::vector<uint8_t> shownDac_;
};

}  // namespace

std::unique_ptr<Host> makeWindowHost(const WindowOptions& options) {
    return std::make_unique<SdlWindowHost>(options);
}

TimeOfDay localTimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const auto hundredths =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10;
    // A leap second is shown as the last second of its minute.
    return {static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
            static_cast<uint8_t>(std::min(local.tm_sec, 59)),
            static_cast<uint8_t>(std::clamp<long long>(hundredths, 0, 99))};
}

}  // namespace machine
