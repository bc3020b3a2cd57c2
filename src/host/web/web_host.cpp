#include "host/web/web_host.h"

#include <vector>

#include "host/common/key_positions.h"
#include "host/common/pad_keys.h"
#include "host/common/text_screen.h"
#include "host/common/typed_text.h"
#include "host/realtime/real_time_pacer.h"
#include "host/realtime/script_replay.h"
#include "host/web/page.h"
#include "machine/machine.h"

namespace host {

namespace {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 200;
// A sleep shorter than this costs the browser about this long anyway, so
// such a wait is left to the next one: the pacer keeps the sum exact.
constexpr uint64_t kShortestSleepNs = 4'000'000;
constexpr uint64_t kNsPerMs = 1'000'000;
// How often a stopped machine looks whether the page is back.
constexpr uint32_t kStoppedCheckMs = 100;
// The text cursor's blink, on and off, as a VGA's; and how often the typed
// line looks for keys meanwhile.
constexpr uint64_t kCursorBlinkNs = 267'000'000;
constexpr uint32_t kTypingCheckMs = 30;

// The buttons of the browser's standard pad layout that stand for keys.
struct PadButton {
    int button;
    PadControl control;
};
constexpr PadButton kPadButtons[] = {
    {12, PadControl::DpadUp},    {13, PadControl::DpadDown}, {14, PadControl::DpadLeft},
    {15, PadControl::DpadRight}, {0, PadControl::South},     {1, PadControl::East},
    {9, PadControl::Start},
};

uint32_t rgbaOfArgb(uint32_t argb) {
    return (argb & 0xFF00FF00u) | (argb >> 16 & 0xFFu) | (argb & 0xFFu) << 16;
}

bool endsLine(const std::string& key) {
    return key == "Enter" || key == "NumpadEnter";
}

class WebHost final : public machine::Host {
  public:
    explicit WebHost(const WebOptions& options)
        : sound_(options.sound),
          keepRunning_(options.keepRunning),
          replay_(options.replay, options.sound) {}

    // The last text screen stays in the page once the run is over.
    ~WebHost() override { showTextIfChanged(); }

    void videoModeSet(uint8_t mode) override {
        if (mode == machine::kTextMode) {
            keys_ = PressedKeys{};
            textChanged_ = true;
        }
    }

    void showFrame(const uint8_t* pixels, const uint8_t* dac) override {
        uint32_t palette[256];
        for (int index = 0; index < 256; ++index) {
            const uint8_t* rgb = dac + index * 3;
            palette[index] = 0xFF000000u | uint32_t{machine::dacToEightBits(rgb[2])} << 16 |
                             uint32_t{machine::dacToEightBits(rgb[1])} << 8 |
                             machine::dacToEightBits(rgb[0]);
        }
        picture_.resize(machine::kVisibleBytes);
        for (size_t i = 0; i < machine::kVisibleBytes; ++i) {
            picture_[i] = palette[pixels[i]];
        }
        page::showPicture(reinterpret_cast<const uint8_t*>(picture_.data()), kFrameWidth,
                          kFrameHeight);
    }

    void pollInput() override {
        takeEvents();
        if (stopped_) {
            waitUntilShown();
        }
        readPad();
        if (replay_) {
            replay_->pollInput();
        }
        showTextIfChanged();
    }

    void waitUntil(uint64_t deadline) override {
        for (uint64_t wait = pacer_.waitFor(deadline, page::nowNs()); wait >= kShortestSleepNs;
             wait = pacer_.waitFor(deadline, page::nowNs())) {
            page::sleep(static_cast<uint32_t>(wait / kNsPerMs));
        }
    }

    bool audioAvailable() override { return sound_; }
    bool openAudio(uint32_t rate) override {
        page::openAudio(rate);
        return true;
    }
    void closeAudio() override { page::closeAudio(); }
    void playAudio(const int16_t* samples, size_t count) override {
        page::playAudio(samples, count);
    }

    void consoleCellChanged(int, int, const machine::ConsoleCell&) override { textChanged_ = true; }
    void consoleCursorMoved(int, int) override { textChanged_ = true; }

    int readInputChar() override {
        if (replay_) {
            return replay_->readInputChar();
        }
        if (lineRead_ == line_.size()) {
            line_ = typeLine() + "\n";
            lineRead_ = 0;
        }
        return static_cast<unsigned char>(line_[lineRead_++]);
    }

    void discardInput() override {
        if (replay_) {
            replay_->discardInput();
        } else {
            lineRead_ = line_.size();
        }
    }

    void inputWaitStarted(const char* what) override { replay_.inputWaitStarted(what); }
    void inputWaitEnded() override { replay_.inputWaitEnded(); }

    void frameUpdated(uint32_t frame) override { replay_.frameUpdated(frame); }

    void stepBegun(const char* name) override { replay_.stepBegun(name); }

  private:
    // A key event for the game, unless the game is played from a script.
    void send(const SetOneBytes& bytes) {
        if (replay_) {
            return;
        }
        for (uint8_t i = 0; i < bytes.count; ++i) {
            machine::queueScanCode(bytes.bytes[i], machine::now());
        }
    }

    void send(const std::vector<SetOneBytes>& sent) {
        for (const SetOneBytes& bytes : sent) {
            send(bytes);
        }
    }

    void takeEvents() {
        for (page::Event event = page::nextEvent(); event.kind != page::EventKind::None;
             event = page::nextEvent()) {
            handle(event);
        }
    }

    void handle(const page::Event& event) {
        switch (event.kind) {
            case page::EventKind::KeyDown:
                send(keys_.press(usageOfKeyName(event.text)));
                break;
            case page::EventKind::KeyUp:
                send(keys_.release(usageOfKeyName(event.text)));
                break;
            case page::EventKind::LostKeys: {
                send(keys_.releaseAll());
                std::vector<SetOneBytes> sent;
                pad_.releaseAll(sent);
                send(sent);
                stopped_ = !keepRunning_ && page::hidden();
                break;
            }
            case page::EventKind::Text:
            case page::EventKind::None:
                break;
        }
    }

    void readPad() {
        uint32_t buttons = 0;
        int x = 0;
        int y = 0;
        std::vector<SetOneBytes> sent;
        if (!page::readPad(buttons, x, y)) {
            pad_.releaseAll(sent);
        } else {
            for (const PadButton& entry : kPadButtons) {
                pad_.set(entry.control, (buttons >> entry.button & 1u) != 0, replay_.answering(),
                         sent);
            }
            pad_.moveStick(PadControl::StickLeft, PadControl::StickRight, x, replay_.answering(),
                           sent);
            pad_.moveStick(PadControl::StickUp, PadControl::StickDown, y, replay_.answering(),
                           sent);
        }
        send(sent);
    }

    // The machine stands still, the clock with it, until the page is shown
    // again; then real time is tied to the clock afresh.
    void waitUntilShown() {
        page::setAudioMuted(true);
        while (page::hidden() && machine::requestedEnd() < 0) {
            page::sleep(kStoppedCheckMs);
        }
        stopped_ = false;
        pacer_.rebase();
        page::setAudioMuted(false);
    }

    void showTextIfChanged() {
        if (textChanged_ && machine::videoMode() == machine::kTextMode) {
            showText("", false);
        }
    }

    void showText(const std::string& typing, bool cursorShown) {
        textChanged_ = false;
        drawTextScreen(typing, cursorShown, text_);
        for (uint32_t& pixel : text_) {
            pixel = rgbaOfArgb(pixel);
        }
        page::showPicture(reinterpret_cast<const uint8_t*>(text_.data()), kTextScreenWidth,
                          kTextScreenHeight);
    }

    // The clock stands still meanwhile, as it does while a terminal reads a line.
    std::string typeLine() {
        TypedText line;
        for (bool ended = false; !ended;) {
            showText(line.text(), page::nowNs() / kCursorBlinkNs % 2 == 0);
            page::sleep(kTypingCheckMs);
            for (page::Event event = page::nextEvent();
                 !ended && event.kind != page::EventKind::None; event = page::nextEvent()) {
                if (event.kind == page::EventKind::Text) {
                    line.add(event.text.c_str());
                } else if (event.kind == page::EventKind::KeyDown && event.text == "Backspace") {
                    line.eraseLast();
                } else {
                    ended = event.kind == page::EventKind::KeyDown && endsLine(event.text);
                }
            }
            if (const int status = machine::requestedEnd(); status >= 0) {
                throw machine::RunEnded{status};
            }
        }
        textChanged_ = true;
        return line.text();
    }

    bool sound_;
    bool keepRunning_;
    ScriptReplay replay_;
    RealTimePacer pacer_;
    PressedKeys keys_;
    PadKeys pad_;
    bool stopped_ = false;
    bool textChanged_ = true;
    std::vector<uint32_t> picture_;
    std::vector<uint32_t> text_;
    std::string line_;
    size_t lineRead_ = 0;
};

}  // namespace

std::unique_ptr<machine::Host> makeWebHost(const WebOptions& options) {
    return std::make_unique<WebHost>(options);
}

}  // namespace host
