/*
 * Serves the machine from a web page by way of the calls in host::page. Pictures are turned from
 * ARGB into the page's byte order and handed over whole. RealTimeHost supplies the timing and key
 * handling and calls the private overrides here to sleep, to await a refresh and to take events.
 * Page events go through handle, the pad through readPad, and both end as key presses and
 * releases; while a line is typed, nextTyping takes from the same event queue instead.
 */
#include "host/web/web_host.h"

#include <algorithm>
#include <vector>

#include "host/common/frame_pixels.h"
#include "host/common/key_positions.h"
#include "host/common/pad_keys.h"
#include "host/common/text_screen.h"
#include "host/realtime/real_time_host.h"
#include "host/web/page.h"
#include "machine/machine.h"

namespace host {

namespace {

// A sleep shorter than this costs the browser about this long anyway.
constexpr uint64_t kShortestSleepNs = 4'000'000;
constexpr uint64_t kNsPerMs = 1'000'000;
// The page cannot wait for an event: a typed line looks this often.
constexpr uint32_t kTypingCheckMs = 30;

// The buttons of the browser's standard pad layout that stand for keys.
struct PadButton {
    // The bit of this button in the mask that page::readPad fills.
    int button;
    PadControl control;
};
constexpr PadButton kPadButtons[] = {
    {12, PadControl::DpadUp},    {13, PadControl::DpadDown}, {14, PadControl::DpadLeft},
    {15, PadControl::DpadRight}, {0, PadControl::South},     {1, PadControl::East},
    {9, PadControl::Start},
};

// A label of one character, in lower case where it is a capital letter;
// a key's name (Enter, Dead) labels no letter, and none is not known.
char32_t labelOf(const std::string& label) {
    if (label.empty() || label == "Unidentified") {
        return kLabelUnknown;
    }
    // The size is in bytes, so a letter outside ASCII, two or more bytes in UTF-8, also ends as
    // '?'. "Q" becomes 'q'.
    if (label.size() > 1) {
        return U'?';
    }
    const auto c = static_cast<unsigned char>(label[0]);
    return c >= 'A' && c <= 'Z' ? static_cast<char32_t>(c - 'A' + 'a') : static_cast<char32_t>(c);
}

bool endsLine(const std::string& key) {
    return key == "Enter" || key == "NumpadEnter";
}

Typing typingOf(const page::Event& event) {
    if (event.kind == page::EventKind::Text) {
        return {Typing::Kind::Text, event.text};
    }
    if (event.kind == page::EventKind::KeyDown && event.text == "Backspace") {
        return {Typing::Kind::Erase, {}};
    }
    if (event.kind == page::EventKind::KeyDown && endsLine(event.text)) {
        return {Typing::Kind::End, {}};
    }
    return {};
}

class WebHost final : public RealTimeHost {
  public:
    explicit WebHost(const WebOptions& options)
        : RealTimeHost(options, {true, kShortestSleepNs}), sound_(options.sound) {}

    // The last text screen stays in the page once the run is over.
    ~WebHost() override { showTextIfChanged(); }

    void showFrame(const uint8_t* pixels, const uint8_t* dac) override {
        uint32_t palette[256];
        dacToArgb(dac, palette);
        // Converting the 256 palette entries spares a conversion for each pixel of the frame.
        for (uint32_t& colour : palette) {
            colour = rgbaOfArgb(colour);
        }
        picture_.resize(machine::kVisibleBytes);
        frameThroughPalette(pixels, palette, picture_.data());
        page::showPicture(reinterpret_cast<const uint8_t*>(picture_.data()), kFrameWidth,
                          kFrameHeight);
    }

    bool audioAvailable() override { return sound_; }
    bool openAudio(uint32_t rate) override {
        page::openAudio(rate);
        // The page gives no answer, so opening counts as success.
        return true;
    }
    void closeAudio() override { page::closeAudio(); }
    void playAudio(const int16_t* samples, size_t count) override {
        page::playAudio(samples, count);
    }

  private:
    uint64_t realTimeNs() override { return page::nowNs(); }
    // Rounded down to whole milliseconds: 4,500,000 ns sleeps 4 ms, and anything under 1,000,000
    // ns becomes sleep(0), one turn of the event loop.
    void sleepNs(uint64_t ns) override { page::sleep(static_cast<uint32_t>(ns / kNsPerMs)); }

    // A frame due within a short sleep of now is made at once.
    bool awaitRefresh(uint64_t ns) override {
        // The wait aims 4 ms early, so that a refresh just before the due time is taken and not
        // missed for the next one. At 100 ms, a frame due at 110 ms waits for the first refresh
        // from 106 ms on; one due at 103 ms does not wait.
        if (ns > page::nowNs() + kShortestSleepNs) {
            page::awaitAnimationFrame(ns - kShortestSleepNs);
        }
        return true;
    }

    void takeEvents() override {
        takePageEvents();
        readPad();
    }

    // A hidden page's pad is not read.
    void waitWhileAway(uint32_t ms) override {
        page::sleep(ms);
        // Taken while away too, so events do not pile up in the page until the player returns.
        takePageEvents();
        if (!page::hidden()) {
            back();
        }
    }

    void stoppedChanged(bool stopped) override { page::setAudioMuted(stopped); }

    bool showTextScreen(const std::vector<uint32_t>& argb) override {
        text_.resize(argb.size());
        std::transform(argb.begin(), argb.end(), text_.begin(), rgbaOfArgb);
        page::showPicture(reinterpret_cast<const uint8_t*>(text_.data()), kTextScreenWidth,
                          kTextScreenHeight);
        return true;
    }

    Typing nextTyping(uint32_t ms) override {
        // Looks at most twice, with one sleep of up to 30 ms between. An event that types nothing
        // also gives an empty Typing, so an empty result does not mean that `ms` has passed.
        page::Event event = page::nextEvent();
        if (event.kind == page::EventKind::None) {
            page::sleep(std::min(ms, kTypingCheckMs));
            event = page::nextEvent();
        }
        return typingOf(event);
    }

    void takePageEvents() {
        for (page::Event event = page::nextEvent(); event.kind != page::EventKind::None;
             event = page::nextEvent()) {
            handle(event);
        }
    }

    void handle(const page::Event& event) {
        switch (event.kind) {
            case page::EventKind::KeyDown: {
                const uint16_t key = usageOfKeyName(event.text);
                keyDown(key, usageByLabel(key, labelOf(event.label)));
                break;
            }
            case page::EventKind::KeyUp:
                // The release carries no label: the key's name alone decides which key goes up.
                keyUp(usageOfKeyName(event.text));
                break;
            case page::EventKind::LostKeys: {
                // The page may never report the releases of keys held at this moment, so keys and
                // pad controls are all let go here. Only a hidden page counts as away; one that is
                // still visible plays on.
                keysLost();
                std::vector<SetOneBytes> sent;
                pad_.releaseAll(sent);
                send(sent);
                if (page::hidden()) {
                    away();
                }
                break;
            }
            // Typed text matters only to nextTyping; during play the key events say it all.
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
            // A pad unplugged with a button held would otherwise leave its key down.
            pad_.releaseAll(sent);
        } else {
            for (const PadButton& entry : kPadButtons) {
                // The shift binds before the `&`: with buttons 4096, entry 12 gives 1 and DpadUp
                // is held, while the other entries give 0.
                pad_.set(entry.control, (buttons >> entry.button & 1u) != 0, answering(), sent);
            }
            pad_.moveStick(PadControl::StickLeft, PadControl::StickRight, x, answering(), sent);
            pad_.moveStick(PadControl::StickUp, PadControl::StickDown, y, answering(), sent);
        }
        send(sent);
    }

    bool sound_;
    PadKeys pad_;
    // Kept between calls so that the buffers are reused from one picture to the next.
    std::vector<uint32_t> picture_;
    std::vector<uint32_t> text_;
};

}  // namespace

std::unique_ptr<machine::Host> makeWebHost(const WebOptions& options) {
    return std::make_unique<WebHost>(options);
}

}  // namespace host
