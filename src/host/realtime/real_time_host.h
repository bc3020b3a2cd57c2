// What every host that keeps to real time does alike, written once: the key
// bytes sent to the game with their releases and written down, a line typed
// into the picture, the stop while the host is away, the pace of real time,
// and the hooks a replayed script and the recorder need. A host derives from
// it and only translates: its platform's events into the calls under
// "translation", and the pictures and the sound out to its platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/key_positions.h"
#include "host/common/typed_text.h"
#include "host/realtime/late_frame_hold.h"
#include "host/realtime/real_time_options.h"
#include "host/realtime/real_time_pacer.h"
#include "host/realtime/script_replay.h"
#include "machine/host.h"

namespace host {

// What the host's platform is like.
struct RealTimePlatform {
    // The text screens drawn as pictures by the host, and the name typed
    // there; false for a host that has a console of its own for them.
    bool textInPicture = true;
    // A wait shorter than this is not slept but left to the next one, where
    // a sleep costs about that much anyway; the pacer keeps the sum exact.
    uint64_t shortestSleepNs = 1;
};

class RealTimeHost : public machine::Host {
  public:
    void videoModeSet(uint8_t mode) final;
    void pollInput() final;
    // What came in while asleep is read as the sleep ends, ahead of what is
    // due then: a key pressed just before a retrace reaches the frame made
    // at it.
    void waitUntil(uint64_t deadline) final;

    // A host with a console of its own for the text screens (a terminal)
    // overrides these two and the typed line's two below.
    void consoleCellChanged(int row, int column, const machine::ConsoleCell& cell) override;
    void consoleCursorMoved(int row, int column) override;
    int readInputChar() final;
    void discardInput() final;

    void inputWaitStarted(const char* what) final;
    void inputWaitEnded() final;
    void frameKeysRead(uint32_t frame) final;
    void frameUpdated(uint32_t frame) final;
    // The frame is held until just before the next retrace (late_frame_hold).
    void framePresented(uint32_t frame) final;
    void stepBegun(const char* name) final;

  protected:
    RealTimeHost(const RealTimeOptions& options, const RealTimePlatform& platform);

    // The translation: what the host calls as its platform's events come.
    // A key at USB usage `key` went down sending the key at `sent`, or up.
    void keyDown(uint16_t key, uint16_t sent);
    void keyUp(uint16_t key);
    // The keyboard is no longer the game's: every held key is let go.
    void keysLost();
    // Bytes of keys the host keeps itself (a pad's).
    void send(const std::vector<SetOneBytes>& sent);
    // The player has left (the window lost the focus, the page was hidden):
    // the machine stands still, its clock with it, until `back`, unless the
    // game keeps running.
    void away();
    void back() { stopped_ = false; }
    // Whether the wait under way is one for Y or N, which a pad answers.
    bool answering() const { return replay_.answering(); }
    // The text screen is shown now if it changed since it was last shown.
    void showTextIfChanged();
    // How the frames held after their present fared, in a line.
    std::string framesReport() const { return lateFrames_.report(); }

    // What the host does for the core.
    virtual uint64_t realTimeNs() = 0;
    virtual void sleepNs(uint64_t ns) = 0;
    // Translates every event that has come since the last call.
    virtual void takeEvents() = 0;
    // While away: waits up to `ms` for the platform's events and translates
    // what comes.
    virtual void waitWhileAway(uint32_t ms) = 0;
    // The machine stops or goes on: the sound goes quiet or back, and the
    // host may say that it waits.
    virtual void stoppedChanged(bool stopped) = 0;
    // The console's 640 x 400 picture (text_screen.h) in place of the frame;
    // false when there is nowhere to show it.
    virtual bool showTextScreen(const std::vector<uint32_t>& argb) = 0;
    // The next typing event, or Nothing after up to `ms` without one; the
    // host looks after its own business meanwhile.
    virtual Typing nextTyping(uint32_t ms) = 0;
    // A line is being typed, or no longer (the platform's text input on or off).
    virtual void typingStarted() {}
    virtual void typingEnded() {}
    // After the core's own work for a mode set: the host opens or closes
    // its picture.
    virtual void modeSet(uint8_t) {}
    // The next character of the line the player types, typed into the
    // picture: a new line is typed when the last one has been read to its end.
    virtual int readTypedChar();
    // What is typed and not yet read goes unread.
    virtual void discardTypedInput() { lineRead_ = line_.size(); }

  private:
    void send(const SetOneBytes& bytes);
    void waitUntilBack();
    bool showText(const std::string& typing, bool cursorShown);
    // The clock stands still meanwhile, as it does while a terminal reads a line.
    std::string typeLine();

    bool keepRunning_;
    InputRecorder* recorder_;
    ScriptReplay replay_;
    bool textInPicture_;
    uint64_t shortestSleepNs_;
    RealTimePacer pacer_;
    LateFrameHold lateFrames_;
    uint64_t bytesSent_ = 0;
    PressedKeys keys_;
    bool stopped_ = false;
    bool textChanged_ = true;
    std::vector<uint32_t> textArgb_;
    // What has been typed and not yet read, with its line feed.
    std::string line_;
    size_t lineRead_ = 0;
};

}  // namespace host
