// Whole runs of the program flow over the generated data, on the headless
// machine.
#include "shell/program_flow.h"

#include <unistd.h>

#include <filesystem>

#include "gfx/video.h"
#include "machine/console.h"
#include "shell/game_state.h"
#include "support/fresh_machine.h"

namespace {

namespace fs = std::filesystem;

class ProgramFlow : public FreshMachine {
protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() / ("kestrovane-flow-" + std::to_string(getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        for (const auto& file : fs::directory_iterator(KESTROVANE_DATA_DIR)) {
            fs::copy_file(file.path(), directory_ / file.path().filename());
        }
        previous_ = fs::current_path();
        fs::current_path(directory_);
        shell::resetGameState();
    }
    void TearDown() override {
        machine::setFarMemoryLimit(size_t{16} << 20);
        fs::current_path(previous_);
        fs::remove_all(directory_);
    }

    void start(std::initializer_list<const char*> waitKeys) {
        machine::HeadlessOptions options;
        options.script.name = "Tester";
        for (const char* key : waitKeys) {
            options.script.waitKeys.push_back(*machine::scriptKeyNamed(key));
        }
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

    fs::path directory_, previous_;
    machine::Isr systemTimer_ = nullptr, systemKeyboard_ = nullptr, systemUserTick_ = nullptr;
};

TEST_F(ProgramFlow, AWholeRunEndsOnTheClosingScreenWithEverythingGivenBack) {
    start({"Space", "N", "Space", "Space", "Space"});
    EXPECT_EQ(shell::runProgram(), 0);
    EXPECT_EQ(host().lastWait(), "a key");
    EXPECT_STREQ(shell::game.playerName, "Tester");
    EXPECT_EQ(machine::consoleCell(1, 21).character, 'K') << "the closing screen's title";
    EXPECT_TRUE(fs::exists("score.dat"));
    EXPECT_EQ(gfx::backBuffer, nullptr);
    expectMachineGivenBack();
}

TEST_F(ProgramFlow, NoRoomForTheBackBufferEndsTheRunInGoodOrder) {
    start({"Space", "Space"});
    // Room for the logo or title picture and every sound, not for the frame.
    size_t sounds = 0;
    for (const char* name : {"anti.dwd", "anti.dwd", "anti.dwd", "men.dwd", "nape.dwd", "ric.dwd",
                             "agh.dwd", "heli.dwd", "heli2.dwd", "life.dwd", "pln.dwd", "plne.dwd"}) {
        sounds += fs::file_size(name);
    }
    machine::setFarMemoryLimit(machine::farMemoryInUse() + 64001 + sounds + 1000);
    EXPECT_NE(shell::runProgram(), 0);
    std::string lastLine;
    for (int c = 0; c < machine::kConsoleColumns; ++c) {
        lastLine += static_cast<char>(machine::consoleCell(machine::consoleCursorRow(), c).character);
    }
    EXPECT_EQ(lastLine.substr(0, 42), "Not enough memory to create double buffer.");
    EXPECT_FALSE(fs::exists("score.dat")) << "the game never started";
    expectMachineGivenBack();
}

}  // namespace
