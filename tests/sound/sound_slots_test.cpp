/*
 * Checks how sound files on disk become playable slots. The tests write small files into a scratch
 * directory, load them, fill the slots and then look at the blocks, the warnings or the sound
 * numbers that playing gives. Loading comes before filling, and filling before playing. Slots,
 * settings and far memory are shared by all tests, so the fixture releases the files, restores the
 * rate and checks that no memory stays taken.
 */
#include "sound/sound_slots.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "sound/sound_blocks.h"
#include "support/platform_skips.h"

namespace {

namespace fs = std::filesystem;

const char* const kFileNames[] = {"anti.dwd", "men.dwd",   "nape.dwd", "ric.dwd", "agh.dwd",
                                  "heli.dwd", "heli2.dwd", "life.dwd", "pln.dwd", "plne.dwd"};

// An existing file is replaced whole, and an empty vector leaves a file of zero bytes, which the
// nape.dwd case below relies on.
void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Runs each test in a directory of its own, with the kit started.
class SoundSlotsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = fs::current_path();
        // The process id and the test name keep test processes that run at the same time out of
        // each other's files.
        directory_ = fs::temp_directory_path() /
                     ("sound_slots_" + std::to_string(getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory_);
        fs::current_path(directory_);
        machine::powerOn(host_, {12, 0, 0, 0});
        sound::detectSoundHardware(sound::detectOverrides, sound::soundHardware);
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(sound::initSoundKit(sound::soundHardware, sound::soundSettings), 1);
        memoryBefore_ = machine::farMemoryInUse();
    }
    void TearDown() override {
        // Sounds are stopped and the kit shut down before the files are released, so that no block
        // is freed while it may still be playing.
        sound::stopAllSounds();
        sound::shutdownSoundKit();
        sound::releaseSoundFiles();
        EXPECT_EQ(machine::farMemoryInUse(), memoryBefore_);
        // Loading changes this shared rate, to 8000 or 1 in tests below, and the next SetUp starts
        // the kit with the same settings.
        sound::soundSettings.rate = sound::kOutputRate;
        fs::current_path(home_);
        fs::remove_all(directory_);
    }

    fs::path home_;
    fs::path directory_;
    host::HeadlessHost host_;
    size_t memoryBefore_ = 0;
};

TEST_F(SoundSlotsTest, EachSlotGetsItsOwnBlockRepeatAndPriority) {
    for (const char* name : kFileNames) {
        writeFile(name, soundtest::soundFileBytes({.samples = {1, 2, 3}, .rate = 8000}));
    }
    writeFile("men.dwd", soundtest::soundFileBytes({.samples = {9}}));
    sound::loadSoundFiles();
    sound::fillSoundSlots();

    struct Expected {
        const sound::SoundSlot& slot;
        uint16_t priority;
    };
    const Expected expected[] = {
        {sound::antiSound1, 5}, {sound::antiSound2, 6}, {sound::antiSound3, 7},
        {sound::menSound, 8},   {sound::napeSound, 7},  {sound::ricSound, 4},
        {sound::aghSound, 9},   {sound::heliSound, 3},  {sound::heli2Sound, 2},
        {sound::lifeSound, 9},  {sound::plnSound, 3},   {sound::plneSound, 3},
    };
    for (const Expected& e : expected) {
        ASSERT_NE(e.slot.data, nullptr);
        EXPECT_EQ(e.slot.repeatCount, 1);
        EXPECT_EQ(e.slot.priority, e.priority);
        EXPECT_EQ(e.slot.playAfter, 0);
        // A block holds 48 bytes ahead of the samples: 48 + 3 = 51, and 48 + 1 = 49 for men.dwd
        // with its single sample.
        EXPECT_EQ(machine::farBlockSize(e.slot.data), &e.slot == &sound::menSound ? 49u : 51u);
    }
    // The anti slots are filled from one file name, but they must not share a block.
    EXPECT_NE(sound::antiSound1.data, sound::antiSound2.data);
    EXPECT_NE(sound::antiSound2.data, sound::antiSound3.data);
    EXPECT_EQ(sound::menSound.data[48], 9);
    EXPECT_EQ(sound::soundSettings.rate, 8000);

    // TearDown releases once more, so a second release must do no harm.
    sound::releaseSoundFiles();
    EXPECT_EQ(machine::farMemoryInUse(), memoryBefore_);
    EXPECT_EQ(sound::antiSound1.data, nullptr);
}

TEST_F(SoundSlotsTest, FilesThatCannotBeLoadedAreWarnedAboutOnceAndPlayAsSilence) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    writeFile("heli.dwd", soundtest::soundFileBytes({.samples = {1, 2, 3}}));
    writeFile("nape.dwd", {});
    writeFile("ric.dwd", std::vector<uint8_t>(70000, 0x44));
    writeFile("life.dwd", soundtest::soundFileBytes({.samples = std::vector<int8_t>(200, 1)}));
    std::filesystem::create_directory("men.dwd");
    ASSERT_EQ(mkfifo("agh.dwd", 0644), 0);  // must not wait for a writer
    // Leaves room for 100 more bytes: heli.dwd needs 48 + 3 = 51 and fits, life.dwd needs 48 + 200
    // = 248 and does not. Its content is well formed, so only the load can complain about it.
    machine::setFarMemoryLimit(machine::farMemoryInUse() + 100);

    // What is wrong with the files is said first, once a file...
    ::testing::internal::CaptureStderr();
    sound::warnAboutSoundFiles();
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    // ... and the load itself says only what went wrong with it.
    ::testing::internal::CaptureStderr();
    sound::loadSoundFiles();
    const std::string loadWarnings = ::testing::internal::GetCapturedStderr();
    machine::setFarMemoryLimit(16u * 1024u * 1024u);
    sound::fillSoundSlots();

    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = warnings.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(warnings.substr(start, end - start));
    }
    // In the order of kFileNames. heli.dwd is absent because it loads, life.dwd because its
    // trouble shows only during the load.
    const std::vector<std::string> named = {"anti.dwd", "men.dwd",   "nape.dwd", "ric.dwd",
                                            "agh.dwd",  "heli2.dwd", "pln.dwd",  "plne.dwd"};
    // Fatal, since the loop below indexes lines by the position in named.
    ASSERT_EQ(lines.size(), named.size()) << warnings;
    for (size_t i = 0; i < named.size(); ++i) {
        EXPECT_NE(lines[i].find(named[i] + " not loaded ("), std::string::npos) << lines[i];
    }
    EXPECT_NE(warnings.find("ric.dwd not loaded (65,536 bytes or longer)"), std::string::npos);
    EXPECT_NE(warnings.find("nape.dwd not loaded (empty)"), std::string::npos);
    EXPECT_NE(warnings.find("men.dwd not loaded (Is a directory)"), std::string::npos);
    EXPECT_NE(warnings.find("agh.dwd not loaded (not a regular file)"), std::string::npos);
    EXPECT_NE(warnings.find("anti.dwd not loaded (No such file"), std::string::npos);
    EXPECT_EQ(loadWarnings,
              "warning: sound file life.dwd not loaded (not enough memory); it plays as silence\n");

    EXPECT_NE(sound::heliSound.data, nullptr);
    EXPECT_EQ(sound::lifeSound.data, nullptr);
    EXPECT_EQ(sound::soundSettings.rate, 1);  // antiSound1 holds no sound file

    // A slot whose file was not loaded can still be played: it gets number 1, while a slot with
    // samples gets 11 or more.
    sound::playSound(sound::menSound);
    EXPECT_EQ(sound::menSound.soundNumber, 1);
    sound::playSound(sound::heliSound);
    EXPECT_GE(sound::heliSound.soundNumber, 11);
}

TEST_F(SoundSlotsTest, DamagedBlocksAreKeptAfterAWarningAndPlayedAsTheKitCan) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    for (const char* name : kFileNames) {
        writeFile(name, soundtest::soundFileBytes({.samples = {1, 2, 3}}));
    }
    writeFile("men.dwd", std::vector<uint8_t>(100, 0x55));         // garbage
    writeFile("ric.dwd", std::vector<uint8_t>{0x44, 0x57, 0x44});  // cut short in the header
    std::vector<uint8_t> newer = soundtest::soundFileBytes({.samples = {1, 2, 3}});
    newer[25] = 1;  // version 1.1
    writeFile("heli.dwd", newer);
    // The header claims more than the 3 samples that follow, yet this block still plays, unlike
    // the three damaged ones above.
    writeFile("life.dwd", soundtest::soundFileBytes({.samples = {1, 2, 3}, .declaredLength = 400}));

    ::testing::internal::CaptureStderr();
    sound::warnAboutSoundFiles();
    sound::loadSoundFiles();
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    sound::fillSoundSlots();

    // The whole text is compared, so this also shows that the load adds no warning of its own and
    // that nothing is said of the six intact files.
    EXPECT_EQ(warnings,
              "warning: sound file men.dwd is not a sound file (its header is wrong); it plays as "
              "silence\n"
              "warning: sound file ric.dwd is not a sound file (its header is wrong); it plays as "
              "silence\n"
              "warning: sound file heli.dwd has a header of another version; it plays as "
              "silence\n"
              "warning: sound file life.dwd is cut short; only the samples it holds play\n");
    struct Refused {
        sound::SoundSlot& slot;
        uint16_t soundNumber;
    };
    // A wrong header gives number 1 and a header of another version gives 2, both below the 11
    // where numbers of audible sounds begin.
    for (const Refused& refused :
         {Refused{sound::menSound, 1}, Refused{sound::ricSound, 1}, Refused{sound::heliSound, 2}}) {
        ASSERT_NE(refused.slot.data, nullptr) << "the block is kept as loaded";
        sound::playSound(refused.slot);
        EXPECT_EQ(refused.slot.soundNumber, refused.soundNumber);
    }
    sound::playSound(sound::lifeSound);
    EXPECT_GE(sound::lifeSound.soundNumber, 11);
}

}  // namespace
