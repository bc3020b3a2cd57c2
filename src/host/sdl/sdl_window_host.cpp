// The machine's host for players, as a translation for the real-time core:
// SDL's events in; the SDL window while the game is in mode 19, the terminal
// as the text console and the audio device out.
#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/screenshot.h"
#include "host/desktop/terminal_console.h"
#include "host/desktop/window_title.h"
#include "host/realtime/real_time_host.h"
#include "host/realtime/sound_level.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_display.h"
#include "host/sdl/sdl_gamepad.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/typed_line.h"
#include "host/sdl/window_events.h"
#include "host/sdl/window_host.h"
#include "host/sdl/window_text_screen.h"
#include "machine/console.h"

namespace host {

namespace {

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

class SdlWindowHost final : public RealTimeHost {
  public:
    explicit SdlWindowHost(const WindowOptions& options)
        : RealTimeHost(options, {options.textInWindow}),
          audio_(options.sound),
          bindings_(options.settings.keys),
          pads_(options.settings.stickDeadZone),
          verbose_(options.verbose),
          textInWindow_(options.textInWindow),
          placeFile_(options.placeFile) {
        start_.size = options.settings.windowSize;
        start_.fullscreen = options.settings.fullscreen;
        const auto left = placeFile_.empty() ? std::nullopt : readWindowState(placeFile_);
        if (left) {
            start_.remembered = left->place;
        }
        level_ = startLevel(options.settings.volume, options.settings.soundOn, left);
        audio_.setHeardVolume(level_.heard());
    }

    // The closing screen stays in the window until the player has read it.
    ~SdlWindowHost() override {
        if (textInWindow_ && display_ != nullptr && machine::requestedEnd() < 0) {
            holdTextScreen(*display_, [this](const SDL_Event& event) { handle(event); });
        }
        if (verbose_) {
            if (const std::optional<std::string> report = audio_.queueReport()) {
                closingNotes_.queueReport = *report;
            }
            closingNotes_.framesReport = framesReport();
        }
        keepPlace();
    }

    void showFrame(const uint8_t* pixels, const uint8_t* dac) override {
        if (display_ != nullptr) {
            display_->show(pixels, dac);
        }
        shownPixels_.assign(pixels, pixels + machine::kVisibleBytes);
        shownDac_.assign(dac, dac + machine::kDacBytes);
    }

    bool audioAvailable() override {
        const bool available = audio_.available();
        if (audio_.foundNoDevice() && !silenceNoted_) {
            silenceNoted_ = true;
            terminal_.noteAtEnd("kestrovane: no sound device: the game played silently");
        }
        return available;
    }
    bool openAudio(uint32_t rate) override { return audio_.open(rate); }
    void closeAudio() override { audio_.close(); }
    void playAudio(const int16_t* samples, size_t count) override { audio_.play(samples, count); }

    void consoleCellChanged(int row, int column, const machine::ConsoleCell& cell) override {
        if (textInWindow_) {
            RealTimeHost::consoleCellChanged(row, column, cell);
        } else {
            terminal_.drawCell(row, column, cell);
        }
    }

    void consoleCursorMoved(int row, int column) override {
        if (textInWindow_) {
            RealTimeHost::consoleCursorMoved(row, column);
        } else {
            terminal_.moveCursor(row, column);
        }
    }

  private:
    uint64_t realTimeNs() override {
        const unsigned __int128 counter = SDL_GetPerformanceCounter();
        return static_cast<uint64_t>(counter * 1'000'000'000u / SDL_GetPerformanceFrequency());
    }

    void sleepNs(uint64_t ns) override {
        const timespec span{static_cast<time_t>(ns / 1'000'000'000u),
                            static_cast<long>(ns % 1'000'000'000u)};
        nanosleep(&span, nullptr);
    }

    // The title is shown here too, as its notes run out with time.
    void takeEvents() override {
        terminal_.flush();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            handle(event);
        }
        showTitle();
    }

    void waitWhileAway(uint32_t ms) override {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0) {
            handle(event);
        }
    }

    // Meanwhile the window's title says that the game waits for it.
    void stoppedChanged(bool stopped) override {
        audio_.setMuted(stopped);
        title_.setWaiting(stopped);
        showTitle();
    }

    bool showTextScreen(const std::vector<uint32_t>& argb) override {
        SdlDisplay* display = openDisplay();
        if (display != nullptr) {
            display->showText(argb.data());
        }
        return display != nullptr;
    }

    // The title is refreshed here too, as the name may take longer than a note.
    Typing nextTyping(uint32_t ms) override {
        showTitle();
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)) == 0) {
            return {};
        }
        if (isTypingEvent(event)) {
            return typingOf(event);
        }
        if (isWindowBusiness(event)) {
            handle(event);  // keys and buttons go nowhere yet
        }
        return {};
    }

    void typingStarted() override { SDL_StartTextInput(); }
    void typingEnded() override { SDL_StopTextInput(); }

    void modeSet(uint8_t mode) override {
        if (mode == machine::kGraphicsMode) {
            terminal_.flush();
            terminal_.windowTakesOver();
            openDisplay();
        } else if (mode == machine::kTextMode) {
            if (!textInWindow_) {
                keepPlace();
                display_.reset();
            }
            terminal_.windowGivesBack();
        }
    }

    int readTypedChar() override {
        if (textInWindow_) {
            return RealTimeHost::readTypedChar();
        }
        // The terminal echoes into the cells under the cursor, in their colours.
        return terminal_.readChar(
            machine::consoleCell(machine::consoleCursorRow(), machine::consoleCursorColumn()));
    }

    void discardTypedInput() override {
        if (textInWindow_) {
            RealTimeHost::discardTypedInput();
        } else {
            terminal_.discardInput();
        }
    }

    SdlDisplay* openDisplay() {
        if (display_ == nullptr) {
            display_ = SdlDisplay::open(start_);
            if (display_ == nullptr) {
                machine::requestEnd(1);
            }
            titleShown_.clear();
            showTitle();
        }
        return display_.get();
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                machine::requestEnd(0);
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
                } else if (isSoundLevelKey(event.key)) {
                    changeSoundLevel(event.key);
                } else {
                    const SDL_Scancode key = event.key.keysym.scancode;
                    keyDown(key, keySent(key, event.key.keysym.sym, bindings_));
                }
                break;
            case SDL_KEYUP:
                // The window's own keys find themselves not held and send nothing.
                keyUp(event.key.keysym.scancode);
                break;
            case SDL_WINDOWEVENT:
                handleWindow(event.window);
                break;
            default:
                send(pads_.handle(event, answering()));
                break;
        }
    }

    // F7 and F8 step the volume, F9 turns the sound off and on; the new
    // level is said on the terminal, and for a while in the title where
    // there is none.
    void changeSoundLevel(const SDL_KeyboardEvent& key) {
        const SoundLevel before = level_;
        if (key.keysym.scancode == SDL_SCANCODE_F7) {
            level_ = quieter(level_);
        } else if (key.keysym.scancode == SDL_SCANCODE_F8) {
            level_ = louder(level_);
        } else if (key.repeat == 0) {
            level_ = toggled(level_);
        } else {
            return;
        }
        audio_.setHeardVolume(level_.heard());
        const std::string said = describe(before, level_);
        if (::isatty(STDERR_FILENO) != 0) {
            std::fprintf(stderr, "kestrovane: %s\n", said.c_str());
        } else {
            title_.showNote(said, SDL_GetTicks());
            showTitle();  // at once, also on the held closing screen
        }
    }

    // The window's place for the next game, once the game is done with it.
    void keepPlace() {
        if (display_ != nullptr && !placeFile_.empty() &&
            !writeWindowState(placeFile_, {display_->place(), level_})) {
            std::fprintf(stderr, "kestrovane: cannot write %s\n", placeFile_.c_str());
        }
    }

    void takeScreenshot() {
        if (shownPixels_.empty() || machine::videoMode() != machine::kGraphicsMode ||
            display_ == nullptr) {
            return;
        }
        const PixelSize shown = display_->pictureSize();
        const std::optional<std::string> name =
            saveScreenshotAndSay(shownPixels_.data(), shownDac_.data(), shown.width, shown.height);
        // Without a terminal, the error stream is seen by no one.
        if (textInWindow_) {
            title_.showNote(
                name ? "screenshot saved: " + *name : "the screenshot could not be saved",
                SDL_GetTicks());
        }
    }

    void showTitle() {
        const std::string title = title_.at(SDL_GetTicks());
        if (display_ != nullptr && title != titleShown_) {
            display_->setTitle(title);
            titleShown_ = title;
        }
    }

    void handleWindow(const SDL_WindowEvent& window) {
        switch (window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                keysLost();
                send(pads_.releaseAll());
                away();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                back();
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

    // Said after everything else, once the terminal is the shell's again.
    struct ClosingNotes {
        std::string queueReport;
        std::string framesReport;
        ~ClosingNotes() {
            if (!framesReport.empty()) {
                std::cerr << "kestrovane: frames: " << framesReport << "\n";
            }
            if (!queueReport.empty()) {
                std::cerr << "kestrovane: sound: " << queueReport << "\n";
            }
        }
    };

    // Declared first, so that the terminal is put back last.
    ClosingNotes closingNotes_;
    TerminalConsole terminal_;
    bool silenceNoted_ = false;
    SdlLibrary sdl_;
    SdlAudio audio_;
    std::unique_ptr<SdlDisplay> display_;
    KeyBindings bindings_;
    Gamepads pads_;
    SoundLevel level_;
    bool verbose_;
    bool textInWindow_;
    std::string placeFile_;
    WindowStart start_;
    WindowTitle title_;
    std::string titleShown_;
    std::vector<uint8_t> shownPixels_;
    std::vector<uint8_t> shownDac_;
};

}  // namespace

std::unique_ptr<machine::Host> makeWindowHost(const WindowOptions& options) {
    return std::make_unique<SdlWindowHost>(options);
}

bool noTerminalToTypeIn() {
    struct stat input {};
    if (::fstat(STDIN_FILENO, &input) != 0) {
        return true;
    }
    return ::isatty(STDIN_FILENO) == 0 && !S_ISFIFO(input.st_mode) && !S_ISREG(input.st_mode);
}

}  // namespace host
