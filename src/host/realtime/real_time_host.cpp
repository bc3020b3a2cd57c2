/*
 * Joins the platform's events, the typed line, a replayed script and the recorder to the machine's
 * callbacks. takeEvents translates events into calls such as keyDown and away, which queue key
 * bytes or set stopped_; pollInput then acts on a stop. When a script is replayed it supplies the
 * input instead, and the player's keys are dropped in send.
 */
#include "host/realtime/real_time_host.h"

#include "host/common/text_screen.h"
#include "machine/console.h"
#include "machine/machine.h"

namespace host {

namespace {

// How often a stopped machine looks whether the host is back.
constexpr uint32_t kStoppedCheckMs = 100;
// The text cursor's blink, on and off, as a VGA's; a typed line looks for
// keys four times as often.
constexpr uint64_t kCursorBlinkNs = 267'000'000;
// Whole milliseconds: 267 / 4 gives 66.
constexpr uint32_t kTypingWaitMs = 267 / 4;

}  // namespace

RealTimeHost::RealTimeHost(const RealTimeOptions& options, const RealTimePlatform& platform)
    : keepRunning_(options.keepRunning),
      recorder_(options.recorder),
      replay_(options.replay, options.sound),
      textInPicture_(platform.textInPicture),
      shortestSleepNs_(platform.shortestSleepNs),
      lateFrames_({[this] { return realTimeNs(); },
                   [this](uint64_t ns) {
                       // A shorter sleep is skipped altogether, so the hold goes straight on to
                       // taking keys.
                       if (ns >= shortestSleepNs_) {
                           sleepNs(ns);
                       }
                   }}) {}

// A key held as the picture closes is forgotten, never released.
void RealTimeHost::videoModeSet(uint8_t mode) {
    if (mode == machine::kTextMode) {
        keys_ = PressedKeys{};
        textChanged_ = true;
    }
    modeSet(mode);
}

void RealTimeHost::pollInput() {
    // Events come first because they are what sets or clears stopped_, which is tested next.
    takeEvents();
    if (stopped_) {
        waitUntilBack();
    }
    if (replay_) {
        replay_->pollInput();
    }
    showTextIfChanged();
}

void RealTimeHost::waitUntil(uint64_t deadline) {
    bool slept = false;
    // The pacer is asked again after each sleep, so one that ends early is followed by another for
    // the rest. shortestSleepNs_ must be at least 1: a wait of 0 would otherwise keep the loop
    // going.
    for (uint64_t wait = pacer_.waitFor(deadline, realTimeNs()); wait >= shortestSleepNs_;
         wait = pacer_.waitFor(deadline, realTimeNs())) {
        // Only the first sleep marks the end of the frame's work; later rounds would count
        // sleeping time as work.
        if (!slept) {
            lateFrames_.waiting();
        }
        sleepNs(wait);
        slept = true;
    }
    if (slept) {
        takeEvents();
    }
}

void RealTimeHost::consoleCellChanged(int, int, const machine::ConsoleCell&) {
    textChanged_ = true;
}

void RealTimeHost::consoleCursorMoved(int, int) {
    textChanged_ = true;
}

int RealTimeHost::readInputChar() {
    const int c = replay_ ? replay_->readInputChar() : readTypedChar();
    // Recorded whichever source the character came from, so a replayed run can be written down
    // too.
    if (recorder_ != nullptr) {
        recorder_->nameCharacter(c);
    }
    return c;
}

void RealTimeHost::discardInput() {
    if (replay_) {
        replay_->discardInput();
    } else {
        discardTypedInput();
    }
}

void RealTimeHost::inputWaitStarted(const char* what) {
    // Goes through ScriptReplay itself, not the headless host inside it, because answering() must
    // follow the wait without a script as well.
    replay_.inputWaitStarted(what);
}

void RealTimeHost::inputWaitEnded() {
    replay_.inputWaitEnded();
}

void RealTimeHost::frameKeysRead(uint32_t frame) {
    if (recorder_ != nullptr) {
        recorder_->frameKeysRead(frame);
    }
}

void RealTimeHost::frameUpdated(uint32_t frame) {
    if (recorder_ != nullptr) {
        recorder_->frameUpdated(frame);
    }
    replay_.frameUpdated(frame);
}

void RealTimeHost::framePresented(uint32_t) {
    lateFrames_.hold(
        pacer_,
        [this] {
            // Compares byte counts because takeEvents returns nothing; events that queue no key
            // bytes leave the count alone and cause no handover.
            const uint64_t before = bytesSent_;
            takeEvents();
            return bytesSent_ != before;
        },
        !replay_);
}

void RealTimeHost::stepBegun(const char* name) {
    if (recorder_ != nullptr) {
        recorder_->stepBegun(name);
    }
    replay_.stepBegun(name);
}

void RealTimeHost::keyDown(uint16_t key, uint16_t sent) {
    send(keys_.press(key, sent));
}

void RealTimeHost::keyUp(uint16_t key) {
    send(keys_.release(key));
}

void RealTimeHost::keysLost() {
    send(keys_.releaseAll());
}

// A key event for the game: queued now and written down, unless the game is
// played from a script.
void RealTimeHost::send(const SetOneBytes& bytes) {
    // Bytes dropped here are not counted in bytesSent_ either, so a hold during a replay reports
    // no keys.
    if (replay_ || bytes.count == 0) {
        return;
    }
    for (uint8_t i = 0; i < bytes.count; ++i) {
        machine::queueScanCode(bytes.bytes[i], machine::now());
    }
    bytesSent_ += bytes.count;
    if (recorder_ != nullptr) {
        recorder_->keyBytes({bytes.bytes, bytes.bytes + bytes.count}, machine::now());
    }
}

void RealTimeHost::send(const std::vector<SetOneBytes>& sent) {
    for (const SetOneBytes& bytes : sent) {
        send(bytes);
    }
}

void RealTimeHost::away() {
    // With keepRunning_ set this leaves stopped_ false, and pollInput never enters the wait.
    stopped_ = !keepRunning_;
}

// Nothing yields meanwhile, so the clock stands still; afterwards real time
// is tied to it afresh.
void RealTimeHost::waitUntilBack() {
    stoppedChanged(true);
    // A requested end also breaks the wait, so the program can be closed while the player is away;
    // requestedEnd is negative as long as none is asked for.
    while (stopped_ && machine::requestedEnd() < 0) {
        waitWhileAway(kStoppedCheckMs);
    }
    stoppedChanged(false);
    // Without this, a stop of 200 ms, within the pacer's 250 ms stall limit, would be made up by
    // running on without waits.
    pacer_.rebase();
}

void RealTimeHost::showTextIfChanged() {
    // Outside text mode textChanged_ stays set, so the change is drawn once text mode is back.
    if (textInPicture_ && textChanged_ && machine::videoMode() == machine::kTextMode) {
        showText("", false);
    }
}

bool RealTimeHost::showText(const std::string& typing, bool cursorShown) {
    textChanged_ = false;
    drawTextScreen(typing, cursorShown, textArgb_);
    return showTextScreen(textArgb_);
}

int RealTimeHost::readTypedChar() {
    // Also true at the start, when both are 0. The added line feed gives even an empty line one
    // character to read: "AB" is read as A, B and the line feed, and the fourth call has a new
    // line typed.
    if (lineRead_ == line_.size()) {
        line_ = typeLine() + "\n";
        lineRead_ = 0;
    }
    // The cast keeps bytes above 127 from turning negative, where one could pass for the -1 that
    // ends a line.
    return static_cast<unsigned char>(line_[lineRead_++]);
}

std::string RealTimeHost::typeLine() {
    TypedText line;
    typingStarted();
    for (bool ended = false; !ended;) {
        // The cursor shows in even blink periods: at 300 ms the quotient is 1 and it is hidden, at
        // 600 ms it is 2 and shown.
        const bool shown = showText(line.text(), realTimeNs() / kCursorBlinkNs % 2 == 0);
        ended = line.take(nextTyping(kTypingWaitMs));
        // With nowhere to show the picture the player could not see what is typed, so the run is
        // ended with status 1.
        if (!shown) {
            machine::requestEnd(1);
        }
        // Tested after the event is taken, so an end request wins over a line finished in the same
        // round.
        if (const int status = machine::requestedEnd(); status >= 0) {
            throw machine::RunEnded{status};
        }
    }
    typingEnded();
    // Shown again without the line, which the console now echoes.
    textChanged_ = true;
    return line.text();
}

}  // namespace host
