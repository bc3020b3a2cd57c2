#include "host/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <string_view>

#include "host/common/frame_pixels.h"
#include "host/headless/png_writer.h"
#include "machine/code_page_437.h"
#include "machine/console.h"
#include "machine/machine.h"

namespace host {

namespace {

constexpr uint64_t kKeyHoldCounts = machine::kPitHz / 10;  // 100 ms
// Waits shorter than this run through as any other: a recorded player who
// took their time at a prompt replays exactly.
constexpr uint64_t kFarOffCounts = machine::kPitHz * 3600;  // an hour
constexpr uint32_t kSilentRate = 10989;  // a run without sound still gets its file

uint64_t countsAt(const TimedKey& timed) {
    return (uint64_t{timed.milliseconds} * 1000 + timed.microseconds) * machine::kPitHz / 1000000;
}

bool writeConsoleDump(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    for (int r = 0; r < machine::kConsoleRows; ++r) {
        for (int c = 0; c < machine::kConsoleColumns; ++c) {
            const uint8_t ch = machine::consoleCell(r, c).character;
            out << static_cast<char>(ch >= 32 && ch < 127 ? ch : '?');
        }
        out << '\n';
    }
    out << '\n';
    // Each cell's colours as two hex digits: background, then foreground.
    static constexpr char kHex[] = "0123456789abcdef";
    for (int r = 0; r < machine::kConsoleRows; ++r) {
        for (int c = 0; c < machine::kConsoleColumns; ++c) {
            const machine::ConsoleCell& cell = machine::consoleCell(r, c);
            out << kHex[cell.background & 15] << kHex[cell.foreground & 15];
        }
        out << '\n';
    }
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
    // The script is UTF-8, the console code page 437.
    nameLine_ = machine::codePage437FromUtf8(options_.script.name.value_or("")) + "\n";
    if (!options_.audioFile.empty()) {
        wav_ = std::make_unique<WavWriter>(options_.audioFile);
    }
    // Looked up by frame: a long script costs no more per frame than a short one.
    const std::vector<FrameKey>& keys = options_.script.frameKeys;
    frameKeyOrder_.resize(keys.size());
    std::iota(frameKeyOrder_.begin(), frameKeyOrder_.end(), uint32_t{0});
    std::stable_sort(frameKeyOrder_.begin(), frameKeyOrder_.end(),
                     [&keys](uint32_t a, uint32_t b) { return keys[a].frame < keys[b].frame; });
    std::sort(options_.script.frameShots.begin(), options_.script.frameShots.end());
}

bool HeadlessHost::finish() {
    bool written = true;
    auto report = [&written](bool ok, const std::string& path) {
        if (!ok) {
            std::cerr << "kestrovane: cannot write " << path << "\n";
            written = false;
        }
    };
    if (!options_.consoleFile.empty()) {
        report(writeConsoleDump(options_.consoleFile), options_.consoleFile);
    }
    if (wav_) {
        report(wav_->finish(audioRate_ == 0 ? kSilentRate : audioRate_), options_.audioFile);
        wav_.reset();
    }
    return written;
}

void HeadlessHost::videoModeSet(uint8_t) {}

void HeadlessHost::showFrame(const uint8_t*, const uint8_t*) {}

void HeadlessHost::queueKeyBytes(const std::vector<uint8_t>& bytes, uint64_t due) {
    for (uint8_t byte : bytes) {
        machine::queueScanCode(byte, due);
    }
}

// While the program still waits once everything sent so far has arrived,
// the script's next key is pressed. When the script has no key left for
// waits and the next timed key is far off, the clock goes there at once
// rather than through hours of a program doing nothing but wait.
void HeadlessHost::pollInput() {
    queueTimedKeys();
    if (!waiting_) {
        return;
    }
    if (!machine::scanCodesPending()) {
        pressNextKey();
    } else if (options_.skipIdleWaits && nextWaitKey_ >= options_.script.waitKeys.size() &&
               machine::nextScanCodeDue() > machine::now() + kFarOffCounts) {
        machine::skipIdleTimeTo(machine::nextScanCodeDue());
    }
}

void HeadlessHost::pressNextKey() {
    if (nextWaitKey_ < options_.script.waitKeys.size()) {
        const ScriptKey& key = options_.script.waitKeys[nextWaitKey_++];
        queueKeyBytes(key.press, machine::now());
        queueKeyBytes(key.release, machine::now() + kKeyHoldCounts);
        return;
    }
    if (!machine::scanCodesPending()) {
        std::cerr << "kestrovane: the script is used up while the program waits for " << lastWait_
                  << "\n";
        throw machine::RunEnded{kScriptUsedUp};
    }
}

void HeadlessHost::queueTimedKeys() {
    if (timedKeysQueued_) {
        return;
    }
    timedKeysQueued_ = true;
    for (const TimedKey& timed : options_.script.timedKeys) {
        queueKeyBytes(timed.down ? timed.key.press : timed.key.release, countsAt(timed));
    }
}

void HeadlessHost::waitUntil(uint64_t) {}

bool HeadlessHost::openAudio(uint32_t rate) {
    if (!options_.sound) {
        return false;
    }
    // The recording starts at power-on, so its time is the run's time.
    if (audioRate_ == 0) {
        const auto silence = static_cast<size_t>(machine::now() * rate / machine::kPitHz);
        if (wav_) {
            wav_->appendSilence(silence);
        }
        if (options_.keepSamples) {
            keptSamples_.assign(silence, 0);
        }
    }
    audioRate_ = rate;
    return true;
}

void HeadlessHost::playAudio(const int16_t* samples, size_t count) {
    if (wav_) {
        wav_->append(samples, count);
    }
    if (options_.keepSamples) {
        keptSamples_.insert(keptSamples_.end(), samples, samples + count);
    }
}

int HeadlessHost::readInputChar() {
    if (nameRead_ >= nameLine_.size()) {
        return -1;
    }
    return static_cast<unsigned char>(nameLine_[nameRead_++]);
}

void HeadlessHost::discardInput() {
    nameRead_ = nameLine_.size();
}

void HeadlessHost::writeShot(const char* suffix) {
    if (options_.shotsDirectory.empty() || machine::videoMode() != machine::kGraphicsMode) {
        return;
    }
    const std::vector<uint8_t> rgb = frameRgb(machine::videoSegment(), machine::dacTable());
    char name[48];
    std::snprintf(name, sizeof name, "/%04d-%s.png", ++shots_, suffix);
    std::error_code ignored;
    std::filesystem::create_directories(options_.shotsDirectory, ignored);
    const std::string path = options_.shotsDirectory + name;
    if (!writePng(path, 320, 200, rgb.data())) {
        // A harness that asked for pictures must not be told all went well.
        std::cerr << "kestrovane: cannot write " << path << "\n";
        throw machine::RunEnded{kOutputFailed};
    }
}

void HeadlessHost::inputWaitStarted(const char* what) {
    lastWait_ = what;
    waitTimes_.push_back(machine::now());
    screenAtLastWait_.assign(machine::videoSegment(),
                             machine::videoSegment() + machine::kVisibleBytes);
    queueTimedKeys();
    writeShot("wait");
    waiting_ = true;
    pressNextKey();
}

void HeadlessHost::inputWaitEnded() {
    waiting_ = false;
}

// Frame N's keys arrive while frame N - 1 waits for its retrace, or, for the
// first frame of a round, during the "Ready!" before it.
// Frames are asked for in order, each at most twice ("Ready!" and the frame
// before both ask for a round's first): each key is queued once.
void HeadlessHost::queueFrameKeys(uint32_t frame) {
    const std::vector<FrameKey>& keys = options_.script.frameKeys;
    while (nextFrameKey_ < frameKeyOrder_.size() &&
           keys[frameKeyOrder_[nextFrameKey_]].frame <= frame) {
        const FrameKey& key = keys[frameKeyOrder_[nextFrameKey_++]];
        if (key.frame == frame) {
            queueKeyBytes(key.down ? key.key.press : key.key.release, machine::now());
        }
    }
}

void HeadlessHost::frameUpdated(uint32_t frame) {
    lastFrameUpdated_ = frame;
    queueFrameKeys(frame + 1);
}

void HeadlessHost::framePresented(uint32_t frame) {
    const std::vector<uint32_t>& shots = options_.script.frameShots;
    if (std::binary_search(shots.begin(), shots.end(), frame)) {
        writeShot(("frame-" + std::to_string(frame)).c_str());
    }
}

void HeadlessHost::stepBegun(const char* name) {
    if (std::string_view(name) == "readyMessage") {
        queueFrameKeys(lastFrameUpdated_ + 1);
    }
}

}  // namespace host
