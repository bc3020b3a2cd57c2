// The game binary run headless with a play trace: the trace's contract, a
// scripted run's gun, shot and helicopters frame by frame, and the
// autopilot's whole game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/json_value.h"

namespace {

namespace fs = std::filesystem;
using testjson::Value;

// A test calls run() with a name, then read() or load() with the same name, since all three use
// the directory of that name under scratch_. Different names keep runs apart, so that one test can
// compare two of them.
class TracedRun : public testing::Test {
  protected:
    TracedRun() {
        std::string pattern = (fs::temp_directory_path() / "trace_test_XXXXXX").string();
        scratch_ = mkdtemp(pattern.data());
    }
    ~TracedRun() override { fs::remove_all(scratch_); }

    // Runs the game in a fresh copy of the data; returns its exit status.
    int run(const std::string& name, const std::string& script, const std::string& options) {
        const fs::path dir = scratch_ / name;
        // A directory that is there already is accepted, so a test may put files in it before the
        // run. copy_file below throws when its target exists, so a name serves for one run in a
        // test, and files laid out beforehand must not share a name with the game's data.
        fs::create_directories(dir);
        for (const auto& file : fs::directory_iterator(KESTROVANE_DATA_DIR)) {
            fs::copy_file(file.path(), dir / file.path().filename());
        }
        std::ofstream(dir / "play.script") << script;
        // The cd makes play.script and the relative names in the options fall in this run's
        // directory. The options stand unquoted so that the shell splits them into words.
        const std::string command = "cd '" + dir.string() + "' && '" + KESTROVANE_BINARY +
                                    "' --headless --script play.script " + options +
                                    " 2>stderr.txt";
        const int status = std::system(command.c_str());
        // -1 stands for a shell that could not be started or was ended by a signal; it cannot be
        // mistaken for an exit status, which lies in 0 to 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string read(const std::string& name, const std::string& file) {
        std::ifstream in(scratch_ / name / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The frame lines by frame number (index 0 is frame 1) and the events.
    void load(const std::string& name) {
        // Assigning lines_ leaves the old pointers dangling, so both lists are emptied and filled
        // again from the new lines. Nothing may add to lines_ afterwards.
        lines_ = testjson::readLines((scratch_ / name / "trace.jsonl").string());
        frames_.clear();
        events_.clear();
        for (const Value& line : lines_) {
            (line.has("event") ? events_ : frames_).push_back(&line);
        }
    }
    // Counts from 1 as the trace does. Frame 0 wraps to a huge index, and at() throws for it as
    // for a frame past the end.
    const Value& frame(size_t n) { return *frames_.at(n - 1); }
    std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const Value* event : events_) {
            names.push_back((*event)["event"].text);
        }
        return names;
    }

    // The events that tell how the game went, in order.
    std::vector<std::string> roundEvents() {
        // Names outside kBothRoundsWon, such as setupRound1 and pauseGame, are dropped, while
        // repeats stay: a round played twice would show as an extra entry and fail the comparison
        // with the full list.
        std::vector<std::string> seen;
        for (const std::string& event : eventNames()) {
            if (std::find(kBothRoundsWon.begin(), kBothRoundsWon.end(), event) !=
                kBothRoundsWon.end()) {
                seen.push_back(event);
            }
        }
        return seen;
    }
    // Used in two ways: as the names roundEvents() lets through, where the repeated roundComplete
    // makes no difference, and as the exact sequence a won game must give, where it does.
    const std::vector<std::string> kBothRoundsWon = {"runRound1",       "roundComplete",
                                                     "runRound5",       "roundComplete",
                                                     "gameOverSummary", "endingSequence"};

    fs::path scratch_;
    std::vector<Value> lines_;
    std::vector<const Value*> frames_;
    std::vector<const Value*> events_;
};

const char* const kOpening = "name Tester\nwait Space\nwait N\nwait Space\n";

std::set<std::string> keysOf(const Value& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.fields) {
        keys.insert(key);
    }
    return keys;
}

// Script and trace use the same frame numbers: a key put down at frame 2 shows as down in frame
// 2's own line.
TEST_F(TracedRun, FrameCommandsMoveAndFireTheGunAsTheTraceShows) {
    const std::string script = std::string(kOpening) +
                               "frame 2 down Left\nframe 4 up Left\n"
                               "frame 10 down Space\nframe 11 up Space\n"
                               "frame 40 down Space\nframe 50 up Space\n"
                               "frame 35 shot\n"
                               "wait Space\nwait N\nwait Space\nwait Space\n";
    ASSERT_EQ(run("scripted", script, "--trace trace.jsonl --shots shots"), 0)
        << read("scripted", "stderr.txt");
    load("scripted");
    EXPECT_EQ(frame(1)["sprites"]["playerGun"]["x"], 257);
    EXPECT_EQ(frame(2)["keyLeft"], 1);
    // Left is down for frames 2 and 3, and the gun goes 14 to the left, from 257 to 243. With the
    // key up at frame 4 it stays there.
    EXPECT_EQ(frame(3)["sprites"]["playerGun"]["x"], 243);
    EXPECT_EQ(frame(4)["keyLeft"], 0);
    EXPECT_EQ(frame(4)["sprites"]["playerGun"]["x"], 243);

    // A count of 5 lets the press at frame 10 fire in that same frame, and firing sets it to 0.
    // The second press, at frame 40, finds 0 and has to count up first, which delays its shot to
    // frame 44.
    EXPECT_EQ(frame(9)["fireDelay"], 5) << "the count the program starts with";
    EXPECT_EQ(frame(10)["keyFire"], 1);
    EXPECT_EQ(frame(10)["fireDelay"], 0);
    EXPECT_EQ(frame(10)["shotActive"], 1);
    EXPECT_EQ(frame(10)["sprites"]["shot"]["y"], -53);
    EXPECT_EQ(frame(10)["sprites"]["shot"]["x"], 243);
    EXPECT_EQ(frame(10)["sounds"][0].text, "antiSound1");
    // From -53 at frame 10 to -203 here is 150 in 25 frames, 6 a frame; one frame later the shot
    // is over.
    EXPECT_EQ(frame(35)["sprites"]["shot"]["y"], -203);
    EXPECT_EQ(frame(36)["shotActive"], 0);
    // Held from frame 40: four counting frames, then the shot.
    EXPECT_EQ(frame(43)["fireDelay"], 4);
    EXPECT_EQ(frame(43)["shotActive"], 0);
    EXPECT_EQ(frame(44)["fireDelay"], 0);
    EXPECT_EQ(frame(44)["sprites"]["shot"]["y"], -53);
    EXPECT_TRUE(fs::exists(scratch_ / "scripted" / "shots" / "0004-frame-35.png"));

    // The helicopters' first flights: the missile helicopter bobbing, the
    // bomber helicopter level.
    EXPECT_EQ(frame(51)["sprites"]["missileHeli"]["active"], 0);
    EXPECT_EQ(frame(52)["sprites"]["missileHeli"]["active"], 1);
    EXPECT_EQ(frame(52)["sprites"]["missileHeli"]["y"], -134);
    EXPECT_EQ(frame(60)["sprites"]["missileHeli"]["y"], -126);
    EXPECT_EQ(frame(71)["sprites"]["bomberHeli"]["active"], 0);
    EXPECT_EQ(frame(72)["sprites"]["bomberHeli"]["active"], 1);
    EXPECT_EQ(frame(72)["sprites"]["bomberHeli"]["y"], -185);
    EXPECT_EQ(frame(90)["sprites"]["bomberHeli"]["y"], -185);
    EXPECT_EQ(frame(90)["sprites"]["bomberHeli"]["x"], 127);
}

TEST_F(TracedRun, EveryLineHoldsTheFieldsOfTheContract) {
    ASSERT_EQ(run("fields", std::string(kOpening) + "wait Space\nwait N\nwait Space\nwait Space\n",
                  "--trace trace.jsonl"),
              0);
    load("fields");
    // Compared whole, so a field added to the trace fails the test as much as one that has gone; a
    // change to the trace's fields has to be made here too.
    const std::set<std::string> round1 = {"frame",        "round",
                                          "roundFrame",   "t",
                                          "score",        "kills",
                                          "escaped",      "lives",
                                          "highScore",    "highScoreReached",
                                          "shotActive",   "playerDying",
                                          "fireDelay",    "totalKills",
                                          "totalEscaped", "continuesLeft",
                                          "roundNumber",  "keyRight",
                                          "keyLeft",      "keyFire",
                                          "keyPause",     "keyEscape",
                                          "sounds",       "bonusCarrierCount",
                                          "deathStarted", "deathFrames",
                                          "sprites"};
    ASSERT_FALSE(frames_.empty());
    for (size_t n = 1; n <= frames_.size(); ++n) {
        ASSERT_EQ(keysOf(frame(n)), round1) << "frame " << n;
        // Numbers running from 1 without a gap are what lets frame(n) find frame n by its
        // position.
        ASSERT_EQ(frame(n)["frame"], static_cast<int64_t>(n));
    }
    EXPECT_EQ(keysOf(frame(1)["sprites"]),
              (std::set<std::string>{"playerGun", "shot", "groundBlast", "missile", "paratrooper",
                                     "heliBomb", "bomberBomb", "trooperHeli", "missileHeli",
                                     "bomberHeli", "leftBomber", "bonusLife"}));
    EXPECT_EQ(keysOf(frame(1)["sprites"]["bonusLife"]),
              (std::set<std::string>{"x", "y", "frame", "active", "started", "spawnX", "spawnY",
                                     "restTimer"}));
    EXPECT_EQ(eventNames().front(), "setupRound1");
    EXPECT_EQ((*events_.front())["frame"], 0);
    EXPECT_EQ(eventNames().back(), "endingSequence");
}

TEST_F(TracedRun, ATracedRunIsTheSameRunInEveryOtherOutput) {
    const std::string script = std::string(kOpening) +
                               "frame 30 down Right\nframe 60 up Right\nframe 70 down Space\n"
                               "wait Space\nwait N\nwait Space\nwait Space\n";
    const std::string outputs = "--shots shots --console console.txt --audio audio.wav";
    // The two runs differ only in --trace, so a difference in the files compared below would mean
    // that tracing had disturbed the game.
    ASSERT_EQ(run("traced", script, outputs + " --trace trace.jsonl"), 0);
    ASSERT_EQ(run("plain", script, outputs), 0);
    for (const char* file : {"console.txt", "audio.wav", "score.dat", "name.dat"}) {
        EXPECT_EQ(read("traced", file), read("plain", file)) << file;
    }
    for (const auto& shot : fs::directory_iterator(scratch_ / "plain" / "shots")) {
        const std::string name = "shots/" + shot.path().filename().string();
        EXPECT_EQ(read("traced", name), read("plain", name)) << name;
    }
}

// From the name prompt to the closing screen with no one at the keys: a
// demonstration, which beats the record on screen and keeps it off the disk.
TEST_F(TracedRun, TheAutopilotWinsBothRoundsTheSameWayEveryTime) {
    const std::string options = "--autopilot --trace trace.jsonl --console console.txt";
    for (const char* name : {"first", "second"}) {
        fs::create_directories(scratch_ / name);
        std::ofstream(scratch_ / name / "score.dat") << "75";
        std::ofstream(scratch_ / name / "name.dat") << "Wren";
    }
    ASSERT_EQ(run("first", "", options), 0) << read("first", "stderr.txt");
    ASSERT_EQ(run("second", "", options), 0);
    EXPECT_EQ(read("first", "trace.jsonl"), read("second", "trace.jsonl"));
    EXPECT_EQ(read("first", "console.txt"), read("second", "console.txt"));
    load("first");
    EXPECT_EQ(roundEvents(), kBothRoundsWon);
    int livesLost = 0;
    for (size_t n = 2; n <= frames_.size(); ++n) {
        const int64_t before = frame(n - 1)["lives"].number, after = frame(n)["lives"].number;
        // Only falls are added up, so a life won back doesn't hide one lost: 3, 2, 3, 2 counts as
        // two.
        if (after < before) {
            livesLost += static_cast<int>(before - after);
        }
    }
    EXPECT_LE(livesLost, 2);
    const Value& last = *frames_.back();
    EXPECT_EQ(last["round"], 5);
    EXPECT_GE(last["kills"].number, 70);
    EXPECT_EQ(last["highScore"].number, last["score"].number) << "the record was beaten in play";
    EXPECT_EQ(read("first", "score.dat"), "75");
    EXPECT_EQ(read("first", "name.dat"), "Wren");
    EXPECT_NE(read("first", "console.txt").find("K E S T R O V A N E !"), std::string::npos);
}

// A pause ends with a Space tap, which leaves Space released whatever the
// autopilot last pressed: it must go on firing all the same.
TEST_F(TracedRun, TheAutopilotPlaysOnAfterAPause) {
    ASSERT_EQ(run("paused", "frame 1000 down Tab\nframe 1003 up Tab\n",
                  "--autopilot --trace trace.jsonl"),
              0)
        << read("paused", "stderr.txt");
    load("paused");
    EXPECT_EQ(roundEvents(), kBothRoundsWon);
    const std::vector<std::string> events = eventNames();
    // Without this the test would pass even if the Tab press had paused nothing.
    EXPECT_NE(std::find(events.begin(), events.end(), "pauseGame"), events.end());
    EXPECT_LT(frames_.size(), 10000u) << "as long as an unpaused game, not a lost one";
}

// The longest run of silent samples in [first, last) of a 16-bit mono WAV
// as the headless host writes it.
size_t longestSilence(const std::string& wav, size_t first, size_t last) {
    constexpr size_t kHeaderBytes = 44;
    // Frame times may reach past the end of the sound, so the range is cut to the samples there
    // are. The size must be at least 44, or the subtraction wraps; the caller asserts that first.
    last = std::min(last, (wav.size() - kHeaderBytes) / 2);
    size_t longest = 0;
    size_t run = 0;
    for (size_t i = first; i < last; ++i) {
        const auto low = static_cast<uint8_t>(wav[kHeaderBytes + 2 * i]);
        const auto high = static_cast<uint8_t>(wav[kHeaderBytes + 2 * i + 1]);
        // A sample is silent only when both its bytes are zero, and any other ends the run: 0, 0,
        // 5, 0 gives 2.
        run = (low | high) == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Each round's two engine sounds restart whenever they end: from one frame
// of play to the next, with the gun alive, one of them is always heard.
TEST_F(TracedRun, TheEngineDroneNeverFallsSilentInEitherRound) {
    ASSERT_EQ(run("drone", "", "--autopilot --trace trace.jsonl --audio audio.wav"), 0);
    load("drone");
    const std::string wav = read("drone", "audio.wav");
    ASSERT_GT(wav.size(), 44u);
    // longestSilence() skips 44 bytes, which fits only the plain header, where the data chunk's
    // name is at 36 and its size at 40.
    ASSERT_EQ(wav.substr(36, 4), "data");
    constexpr int64_t kRate = 10989;
    // The trace's times are whole milliseconds: a sample's worth either side.
    constexpr int64_t kSlack = kRate / 1000 + 1;
    std::map<int64_t, size_t> longest{{1, 0}, {5, 0}};
    size_t framesHeard = 0;
    // Neighbours are taken from lines_, not frames_, so that an event between two frames parts
    // them and the stretch is left out.
    for (size_t i = 1; i < lines_.size(); ++i) {
        const Value& from = lines_[i - 1];
        const Value& to = lines_[i];
        if (from.has("event") || to.has("event") || from["round"].number != to["round"].number ||
            from["playerDying"] == 1 || to["playerDying"] == 1) {
            continue;
        }
        // Multiplying before dividing loses less than one sample. From t 1000 to 1014, for
        // instance, the samples are 10989 and 11142; with a slack of 10 + 1 = 11 at both ends,
        // 11000 up to 11131 are searched.
        const auto first = static_cast<size_t>(from["t"].number * kRate / 1000 + kSlack);
        const auto last = static_cast<size_t>(to["t"].number * kRate / 1000 - kSlack);
        size_t& worst = longest[from["round"].number];
        worst = std::max(worst, longestSilence(wav, first, last));
        ++framesHeard;
    }
    // If the conditions above left out nearly everything, both maxima could stay at 0 and pass the
    // limits below; this makes sure there was enough to listen to.
    EXPECT_GT(framesHeard, 4000u) << "both rounds, nearly every frame";
    // 2 ms at the sound card's rate.
    const size_t kLongestGap = 2 * kRate / 1000;
    // The limit is 21978 / 1000, cut to 21 samples.
    EXPECT_LE(longest[1], kLongestGap) << "round 1: samples of silence in a row";
    EXPECT_LE(longest[5], kLongestGap) << "round 5: samples of silence in a row";
}

}  // namespace
