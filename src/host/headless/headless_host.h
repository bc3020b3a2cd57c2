// A host without window, sound device or terminal: the clock jumps from
// deadline to deadline, input comes from a script, and the screen, the
// console and the sound can be written to files. Used by tests and by
// `kestrovane --headless`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/input_script.h"
#include "host/headless/wav_writer.h"
#include "machine/host.h"

namespace host {

struct HeadlessOptions {
    InputScript script;
    std::string shotsDirectory;  // empty: no pictures
    std::string consoleFile;     // empty: no console dump
    std::string audioFile;       // empty: no WAV
    bool sound = true;
    // A wait for a timed key over an hour off, with no script key left for
    // waits, is skipped by moving the clock to the key at once: for a run
    // that keeps no real time (not a window's replay).
    bool skipIdleWaits = false;
    // Every sample the card played, from power-on, also kept in memory for
    // audioSamples(); a long run then grows by 22 KB a second of its time.
    bool keepSamples = false;
};

class HeadlessHost : public machine::Host {
  public:
    HeadlessHost() = default;
    explicit HeadlessHost(HeadlessOptions options);

    // Exit statuses of the host's own making.
    static constexpr int kOutputFailed = 2;
    static constexpr int kScriptUsedUp = 3;

    // Writes the console dump and the WAV once the run has ended; false
    // (after a line on the error stream) when one could not be written.
    bool finish();

    // What tests look at.
    const std::vector<int16_t>& audioSamples() const { return keptSamples_; }
    int shotsTaken() const { return shots_; }
    const std::string& lastWait() const { return lastWait_; }
    const std::vector<uint64_t>& waitTimes() const { return waitTimes_; }
    const std::vector<uint8_t>& screenAtLastWait() const { return screenAtLastWait_; }

    void videoModeSet(uint8_t mode) override;
    void showFrame(const uint8_t* pixels, const uint8_t* dac) override;
    // Its pictures are taken from video memory when a script asks for them.
    bool showsFrames() const override { return false; }
    void pollInput() override;
    void waitUntil(uint64_t deadline) override;
    bool audioAvailable() override { return options_.sound; }
    bool openAudio(uint32_t rate) override;
    void closeAudio() override {}
    void playAudio(const int16_t* samples, size_t count) override;
    void consoleCellChanged(int, int, const machine::ConsoleCell&) override {}
    void consoleCursorMoved(int, int) override {}
    int readInputChar() override;
    void discardInput() override;
    void inputWaitStarted(const char* what) override;
    void inputWaitEnded() override;
    void frameUpdated(uint32_t frame) override;
    void framePresented(uint32_t frame) override;
    void stepBegun(const char* name) override;

  private:
    void queueTimedKeys();
    void pressNextKey();
    void queueKeyBytes(const std::vector<uint8_t>& bytes, uint64_t due);
    void writeShot(const char* suffix);
    void queueFrameKeys(uint32_t frame);

    HeadlessOptions options_;
    bool timedKeysQueued_ = false;
    // The script's frame keys by frame (in script order within one), and
    // the first of them not yet queued.
    std::vector<uint32_t> frameKeyOrder_;
    size_t nextFrameKey_ = 0;
    uint32_t lastFrameUpdated_ = 0;
    size_t nextWaitKey_ = 0;
    bool waiting_ = false;
    std::string nameLine_;
    size_t nameRead_ = 0;
    uint32_t audioRate_ = 0;
    std::unique_ptr<WavWriter> wav_;  // with an audio file only
    std::vector<int16_t> keptSamples_;
    int shots_ = 0;
    std::string lastWait_;
    std::vector<uint64_t> waitTimes_;
    std::vector<uint8_t> screenAtLastWait_;
};

}  // namespace host
