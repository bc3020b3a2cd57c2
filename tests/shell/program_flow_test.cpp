// Whole runs of the program flow over the generated data, on the headless
// machine.
#include "shell/program_flow.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game_directory.h"
#include "gfx/video.h"
#include "machine/console.h"
#include "machine/rom_font.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace {

namespace fs = std::filesystem;

class ProgramFlow : public InGameDirectory {
  protected:
    void start(const std::vector<const char*>& waitKeys,
               const std::vector<host::TimedKey>& timedKeys = {}) {
        host::HeadlessOptions options;
        options.script.name = "Tester";
        options.keepSamples = true;
        for (const char* key : waitKeys) {
            options.script.waitKeys.push_back(*host::scriptKeyNamed(key));
        }
        options.script.timedKeys = timedKeys;
        powerOn(options);
        systemTimer_ = machine::readVector(0x08);
        systemKeyboard_ = machine::readVector(0x09);
        systemUserTick_ = machine::readVector(0x1C);
    }

    void expectMachineGivenBack() {
        EXPECT_EQ(machine::videoMode(), 3);
        EXPECT_EQ(machine::readVector(0x08), systemTimer_);
        EXPECT_EQ(machine::readVector(0x09), systemKeyboard_);
        EXPECT_EQ(machine::readVector(0x1C), systemUserTick_);
        // The timer is back at its standard rate: 18.2 BIOS ticks a second.
        const uint32_t ticks = machine::biosTickCount();
        const uint64_t from = machine::now();
        while (machine::now() < from + machine::kPitHz) {
            machine::yield();
        }
        const uint32_t counted = machine::biosTickCount() - ticks;
        EXPECT_GE(counted, 18u);
        EXPECT_LE(counted, 19u);
    }

    // What the 8 x 8 cells of a text row showed when the last wait began.
    std::string textRowOnScreenAtLastWait(int row) {
        std::string text;
        for (int column = 0; column < 40; ++column) {
            char found = '?';
            for (int code = 32; code < 127; ++code) {
                bool same = true;
                for (int r = 0; r < 8 && same; ++r) {
                    for (int j = 0; j < 8 && same; ++j) {
                        const bool set = machine::romFont[code * 8 + r] & (0x80 >> j);
                        const uint8_t pixel =
                            host().screenAtLastWait()[(row * 8 + r) * 320 + column * 8 + j];
                        same = set == (pixel != 0);
                    }
                }
                if (same) {
                    found = static_cast<char>(code);
                    break;
                }
            }
            text += found;
        }
        return text;
    }

    machine::Isr systemTimer_ = nullptr, systemKeyboard_ = nullptr, systemUserTick_ = nullptr;
};

TEST_F(ProgramFlow, AWholeRunEndsOnTheClosingScreenWithEverythingGivenBack) {
    start({"Space", "N", "Space", "Space", "N", "Space", "Space"});
    EXPECT_EQ(shell::runProgram(), 0);
    EXPECT_EQ(host().lastWait(), "a key");
    EXPECT_STREQ(state::game.playerName, "Tester");
    EXPECT_EQ(machine::consoleCell(1, 21).character, 'K') << "the closing screen's title";
    EXPECT_TRUE(fs::exists("score.dat"));
    EXPECT_EQ(gfx::backBuffer, nullptr);
    expectMachineGivenBack();
}

// A byte that comes while the logo or the first ending picture loads, after
// the clearing before it, ends that picture's wait as soon as it is shown:
// here the release of a key pressed long before.
TEST_F(ProgramFlow, AKeyWhileTheLogoOrTheFirstEndingPictureLoadsEndsItsWait) {
    struct Case {
        size_t wait;
        const char* picture;
    };
    for (const Case& c : {Case{0, "morva.afg"}, Case{5, "srcsht.dat"}}) {
        SCOPED_TRACE(c.picture);
        std::vector<const char*> keys = {"Space", "N", "Space", "Space", "N", "Space", "Space"};
        TearDown();
        SetUp();
        start(keys);
        ASSERT_EQ(shell::runProgram(), 0);
        const uint64_t shown = host().waitTimes()[c.wait];  // the wait begins as it is shown
        TearDown();
        SetUp();
        keys.erase(keys.begin() + static_cast<long>(c.wait));
        const uint64_t whileLoading = shown - loadCounts(c.picture) / 2;
        start(keys, {{static_cast<uint32_t>(whileLoading * 1000 / machine::kPitHz), false,
                      *host::scriptKeyNamed("Y")}});
        EXPECT_EQ(shell::runProgram(), 0);
        EXPECT_EQ(host().waitTimes().size(), 6u) << "no wait on the " << c.picture;
    }
}

// What the machine looked like at two moments of the shutdown: when the
// sound card was given back, and when text mode was set.
struct ShutdownMoment {
    bool seen = false;
    bool keyboardStillOurs = false;
    bool vectorsBack = false;
    bool backBufferHeld = false;
    bool soundsHeld = false;
    bool scoresWritten = false;
    bool paletteFaded = false;
    bool closingScreenShown = false;
};

class ShutdownWatcher : public host::HeadlessHost {
  public:
    ShutdownWatcher(host::HeadlessOptions options, machine::Isr systemKeyboard)
        : HeadlessHost(std::move(options)), systemKeyboard_(systemKeyboard) {}

    void closeAudio() override { soundStopped = capture(); }
    void videoModeSet(uint8_t mode) override {
        if (mode == 3) {
            textMode = capture();
        }
    }

    ShutdownMoment soundStopped, textMode;
    machine::Isr systemTimer = nullptr, systemUserTick = nullptr;

  private:
    ShutdownMoment capture() {
        ShutdownMoment m;
        m.seen = true;
        m.keyboardStillOurs = machine::readVector(0x09) != systemKeyboard_;
        m.vectorsBack = !m.keyboardStillOurs && machine::readVector(0x08) == systemTimer &&
                        machine::readVector(0x1C) == systemUserTick;
        m.backBufferHeld = gfx::backBuffer != nullptr;
        m.soundsHeld = sound::antiSound1.data != nullptr;
        m.scoresWritten = fs::exists("score.dat");
        m.paletteFaded = true;
        for (int i = 3; i < 255 * 3; ++i) {
            m.paletteFaded = m.paletteFaded && machine::dacTable()[i] == 0;
        }
        m.closingScreenShown = machine::consoleCell(1, 21).character == 'K';
        return m;
    }

    machine::Isr systemKeyboard_;
};

TEST_F(ProgramFlow, ShutdownGivesThingsBackInItsOrder) {
    host::HeadlessOptions options;
    options.script.name = "Tester";
    for (const char* key : {"Space", "N", "Space", "Space", "N", "Space", "Space"}) {
        options.script.waitKeys.push_back(*host::scriptKeyNamed(key));
    }
    host::HeadlessHost probe;
    machine::powerOn(probe, {12, 0, 0, 0});
    ShutdownWatcher watcher(options, machine::readVector(0x09));
    watcher.systemTimer = machine::readVector(0x08);
    watcher.systemUserTick = machine::readVector(0x1C);
    machine::powerOn(watcher, {12, 0, 0, 0});

    ASSERT_EQ(shell::runProgram(), 0);

    const ShutdownMoment& sound = watcher.soundStopped;
    ASSERT_TRUE(sound.seen);
    EXPECT_TRUE(sound.scoresWritten) << "scores first";
    EXPECT_TRUE(sound.paletteFaded) << "then the fade";
    EXPECT_TRUE(sound.soundsHeld) << "the kit stops before its blocks go";
    EXPECT_TRUE(sound.keyboardStillOurs);
    EXPECT_TRUE(sound.backBufferHeld);
    const ShutdownMoment& text = watcher.textMode;
    ASSERT_TRUE(text.seen);
    EXPECT_FALSE(text.soundsHeld);
    EXPECT_TRUE(text.vectorsBack) << "keyboard, timer and tick vector before text mode";
    EXPECT_TRUE(text.backBufferHeld) << "the frame is freed after text mode";
    EXPECT_FALSE(text.closingScreenShown) << "the closing screen comes last";
    EXPECT_TRUE(machine::consoleCell(1, 21).character == 'K');
    EXPECT_EQ(gfx::backBuffer, nullptr);
}

// The sound card's samples line up with virtual time: the intro's shot is
// heard as the intro appears, and nothing before the kit started.
TEST_F(ProgramFlow, SoundsPlayAtTheirMomentsInVirtualTime) {
    start({"Space", "N", "Space", "Space", "N", "Space", "Space"});
    ASSERT_EQ(shell::runProgram(), 0);
    const std::vector<int16_t>& audio = host().audioSamples();
    const std::vector<uint64_t>& waits = host().waitTimes();
    ASSERT_EQ(waits.size(), 7u);
    auto sampleAt = [](uint64_t counts) {
        return static_cast<size_t>(counts * 10989 / machine::kPitHz);
    };
    auto loudest = [&](size_t from, size_t to) {
        int peak = 0;
        for (size_t i = from; i < to && i < audio.size(); ++i) {
            peak = std::max(peak, std::abs(int{audio[i]}));
        }
        return peak;
    };
    EXPECT_EQ(loudest(0, sampleAt(waits[1])), 0) << "silent through the logo and the question";
    const size_t intro = sampleAt(waits[2]);  // "Press a key!" on the intro
    EXPECT_GT(loudest(intro - 100, intro + 1000), 1000) << "the shot sound with the intro";
    const size_t ending = sampleAt(waits[5]);  // the first ending picture
    EXPECT_GT(loudest(ending - 2000, ending + 2000), 1000) << "the rotor sound of the ending";
}

TEST_F(ProgramFlow, NoRoomForTheBackBufferEndsTheRunInGoodOrder) {
    start({"Space", "Space"});
    // Room for the logo or title picture and every sound, not for the frame.
    size_t sounds = 0;
    for (const char* name :
         {"anti.dwd", "anti.dwd", "anti.dwd", "men.dwd", "nape.dwd", "ric.dwd", "agh.dwd",
          "heli.dwd", "heli2.dwd", "life.dwd", "pln.dwd", "plne.dwd"}) {
        sounds += fs::file_size(name);
    }
    machine::setFarMemoryLimit(machine::farMemoryInUse() + 64001 + sounds + 1000);
    EXPECT_NE(shell::runProgram(), 0);
    // Standard output in graphics mode is drawn into the picture: the
    // message stood on the second text row while the key was awaited.
    EXPECT_EQ(host().lastWait(), "a key");
    EXPECT_EQ(textRowOnScreenAtLastWait(1).substr(0, 40),
              "Not enough memory to create double buffe");
    EXPECT_EQ(textRowOnScreenAtLastWait(2).substr(0, 2), "r.") << "wrapped at 40 columns";
    EXPECT_FALSE(fs::exists("score.dat")) << "the game never started";
    expectMachineGivenBack();
}

}  // namespace
