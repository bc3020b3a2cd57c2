/*
 * Feeds the recorder the calls a running game would make and checks the script it writes. Keys
 * come as set-1 bytes with a time in timer counts. The step and frame calls made before them
 * decide whether a line is tied to a frame or to a time. The first test also parses the script
 * again, so that recorder and parser must agree on the format. The last two tests cover a file
 * that cannot be opened and one that cannot be written.
 */
#include "host/realtime/input_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/headless/input_script.h"
#include "machine/machine.h"

namespace host {
namespace {

const std::vector<uint8_t> kRightDown{0xE0, 0x4D};
// A release sets the top bit of the last byte, 0x4D | 0x80 = 0xCD, and leaves the E0h prefix as it
// is.
const std::vector<uint8_t> kRightUp{0xE0, 0xCD};
const std::vector<uint8_t> kSpaceDown{0x39};

class InputRecorderTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side out of each other's files.
    std::string path_ = (std::filesystem::temp_directory_path() /
                         ("kestrovane-record-" + std::to_string(::getpid()) + ".script"))
                            .string();
    // Tests that never make this file are fine here: removing a missing file returns false and
    // does not throw.
    void TearDown() override { std::filesystem::remove(path_); }
    std::vector<std::string> lines() {
        std::ifstream in(path_);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) {
            // Drops comment lines, so the tests don't depend on their wording. The parser gets the
            // whole file, comments included.
            if (line.rfind('#', 0) != 0) {
                all.push_back(line);
            }
        }
        return all;
    }
};

TEST_F(InputRecorderTest, KeysInPlayGoToTheFrameThatReadsThemOthersToTheirMicrosecond) {
    InputRecorder recorder(path_, {12, 0, 0, 0});
    ASSERT_TRUE(recorder.ok());
    // The console's code page 437 (0x94 is o with diaeresis), written in UTF-8.
    for (char c : std::string("Ann L\x94w\n")) {
        // Plain char may be signed, and 0x94 would then arrive as a negative number. The newline
        // ends the name and is not part of it.
        recorder.nameCharacter(static_cast<unsigned char>(c));
    }
    recorder.keyBytes(kSpaceDown, machine::kPitHz);  // exactly 1 s
    // One count is about 0.84 microseconds. The key at exactly 1 s is written as 1000.001 and this
    // one as 1000.002, so two neighbouring counts stay apart.
    recorder.keyBytes(kSpaceDown, machine::kPitHz + 1);
    // From here keys go by frame. The "readyMessage" steps leave that as it is, and "pauseGame"
    // turns it back to time.
    recorder.stepBegun("setupRound1");
    recorder.stepBegun("readyMessage");  // before the round's first frame
    recorder.keyBytes(kRightDown, 2 * machine::kPitHz);
    recorder.frameUpdated(1);
    recorder.keyBytes(kRightUp, 2 * machine::kPitHz);
    recorder.frameUpdated(2);
    // Frame 3 has taken its keys, so the press below belongs to frame 4 although frame 3 is not
    // finished.
    recorder.frameKeysRead(3);
    recorder.stepBegun("readyMessage");  // after a death, inside frame 3
    recorder.keyBytes(kRightDown, 3 * machine::kPitHz);
    recorder.frameUpdated(3);
    recorder.stepBegun("pauseGame");
    recorder.keyBytes(kSpaceDown, 4 * machine::kPitHz);
    recorder.keyBytes({0x1E}, 5 * machine::kPitHz);        // A: no name
    recorder.keyBytes({0xE0, 0x48}, 5 * machine::kPitHz);  // Up: neither
    ASSERT_TRUE(recorder.finish());

    const std::vector<std::string> expected = {
        "name Ann L\xC3\xB6w",    "at 1000.001 down Space", "at 1000.002 down Space",
        "frame 1 down Right",     "frame 2 up Right",       "frame 4 down Right",
        "at 4000.001 down Space", "at 5000.001 down 0x1E",  "at 5000.001 down 0xE0",
        "at 5000.001 down 0x48",
    };
    EXPECT_EQ(lines(), expected);

    std::stringstream text;
    text << std::ifstream(path_).rdbuf();
    std::string error;
    const auto script = parseInputScript(text.str(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->name, "Ann L\xC3\xB6w");
    EXPECT_EQ(script->frameKeys.size(), 3u);
    // Two of Space at 1 s, one at 4 s, then 0x1E, 0xE0 and 0x48, since a byte without a name gets
    // a line of its own.
    ASSERT_EQ(script->timedKeys.size(), 6u);
    // Played back just after the events of the count it came at, not a
    // millisecond later, where a retrace may already have passed.
    for (size_t i = 0; i < 2; ++i) {
        const TimedKey& timed = script->timedKeys[i];
        const uint64_t counts =
            (uint64_t{timed.milliseconds} * 1000 + timed.microseconds) * machine::kPitHz / 1000000;
        // For the first key 1,000,001 microseconds is 1.19 counts past the second, cut to kPitHz +
        // 1. The second key gives kPitHz + 2.
        EXPECT_GE(counts, machine::kPitHz + i + 1);
        EXPECT_LE(counts, machine::kPitHz + i + 2);
    }
}

// A death step reads the background again before its "Ready!": a key that
// comes then is read first by the next frame, as is one after a pause.
TEST_F(InputRecorderTest, KeysAfterAFrameHasReadItsKeysGoToTheNextFrame) {
    InputRecorder recorder(path_, {12, 0, 0, 0});
    recorder.nameCharacter('\n');
    // No setup step comes first: the frame calls alone are enough to have keys tied to frames.
    recorder.frameUpdated(4);
    recorder.frameKeysRead(5);
    recorder.keyBytes(kRightDown, machine::kPitHz);
    recorder.frameUpdated(5);
    recorder.stepBegun("pauseGame");  // in frame 6's gun update
    recorder.keyBytes(kSpaceDown, 2 * machine::kPitHz);
    // Reading keys for a frame ends the timed stretch of the pause, so the release below goes to
    // frame 7.
    recorder.frameKeysRead(6);
    recorder.keyBytes(kRightUp, 3 * machine::kPitHz);
    ASSERT_TRUE(recorder.finish());
    EXPECT_EQ(lines(), (std::vector<std::string>{"name ", "frame 6 down Right",
                                                 "at 2000.001 down Space", "frame 7 up Right"}));
}

TEST_F(InputRecorderTest, AFileThatCannotBeMadeIsSaidAtOnce) {
    InputRecorder recorder("/nonexistent-directory/x.script", {12, 0, 0, 0});
    EXPECT_FALSE(recorder.ok());
    EXPECT_FALSE(recorder.finish());
}

TEST_F(InputRecorderTest, AFailedWriteIsSaidAtOnceAndOnce) {
    testing::internal::CaptureStderr();
    // On Linux /dev/full opens normally and fails each write for lack of space, so ok() is true
    // while the write already fails in the constructor.
    InputRecorder recorder("/dev/full", {12, 0, 0, 0});
    EXPECT_TRUE(recorder.ok());
    const std::string atOnce = testing::internal::GetCapturedStderr();
    EXPECT_EQ(atOnce,
              "kestrovane: cannot write /dev/full (No space left on device); the game goes on "
              "unrecorded\n");
    // A second capture shows that later keys and finish() don't repeat the message; finish() still
    // returns false.
    testing::internal::CaptureStderr();
    recorder.nameCharacter('\n');
    recorder.keyBytes(kRightUp, machine::kPitHz);
    EXPECT_FALSE(recorder.finish());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace host
