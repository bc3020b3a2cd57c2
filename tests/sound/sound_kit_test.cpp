/*
 * Plays small sounds built in memory and checks the kit through the samples it mixes, the status
 * it reports and the numbers it gives to sounds. The fixture powers on a headless machine, detects
 * the card and starts the kit, in that order, since each step needs the one before; the kit's
 * state is global, so it is shut down after each test. Most tests draw the mix themselves, which
 * also moves the playing sounds forward. The card tests let virtual time pass instead and look at
 * what the host kept.
 */
#include "sound/sound_kit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "sound/sound_blocks.h"
#include "sound/sound_mixer.h"

namespace {

using soundtest::FarBlock;
using soundtest::soundBlock;
using soundtest::SoundFileContent;

// A sample of 10 becomes 1280 and the highest, 127, becomes 16256, about half of what int16_t
// holds.
constexpr int16_t kScale = 128;  // one 8-bit sample step in the 16-bit mix

// The slot only points into the block, so the block has to outlive the sound. The fields not set
// here are zero, which leaves playAfter naming no sound. A repeatCount of 0 means without end.
sound::SoundSlot slotFor(const FarBlock& block, uint16_t priority, uint16_t repeatCount = 1) {
    sound::SoundSlot slot{};
    slot.data = block.get();
    slot.repeatCount = repeatCount;
    slot.priority = priority;
    return slot;
}

// Each call takes the next samples of the mix, so two calls in a row hear one continuous stream,
// and a sound ends once its last sample has been drawn.
std::vector<int16_t> render(size_t count) {
    std::vector<int16_t> out(count);
    sound::mixSamples(out.data(), count);
    return out;
}

// Turns expected values in 8-bit steps into mix values. For several voices the caller gives their
// sum, which holds only while the mix is quiet enough not to be bent.
std::vector<int16_t> scaled(const std::vector<int>& samples) {
    std::vector<int16_t> out;
    for (int s : samples) {
        out.push_back(static_cast<int16_t>(s * kScale));
    }
    return out;
}

// The word starts as 0xFFFF, so a query that wrote nothing could not be mistaken for 0, "not
// playing".
uint16_t statusOf(uint16_t number) {
    uint16_t word = 0xFFFF;
    EXPECT_EQ(sound::soundStatus(number, word), 1);
    return word;
}

class SoundKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        machine::powerOn(host_, {12, 0, 0, 0});
        ASSERT_EQ(sound::detectSoundHardware(sound::detectOverrides, sound::soundHardware), 1);
        ASSERT_EQ(sound::initSoundKit(sound::soundHardware, sound::soundSettings), 1);
    }
    // Starting the kit fails while it is already running, so without this the next test's SetUp
    // would fail.
    void TearDown() override { sound::shutdownSoundKit(); }

    // Sixteen voices held by long sounds of the given priorities.
    std::vector<sound::SoundSlot> fillVoices(const std::vector<uint16_t>& priorities) {
        // Each slot is played where it lies in the vector, so the number the kit writes into it is
        // returned to the caller. Nothing is mixed here, so the sounds do not move on and still
        // hold their voices afterwards.
        std::vector<sound::SoundSlot> slots;
        for (uint16_t priority : priorities) {
            slots.push_back(slotFor(longSound_, priority));
            EXPECT_EQ(sound::playSound(slots.back()), 1);
        }
        return slots;
    }

    // Static because it supplies the initial value of host_, before the fixture is fully built.
    static host::HeadlessOptions keepingSamples() {
        host::HeadlessOptions options;
        options.keepSamples = true;
        return options;
    }

    host::HeadlessHost host_{keepingSamples()};
    // Released with the fixture, after TearDown has shut down the kit that may still be playing
    // it.
    FarBlock longSound_ = soundBlock({.samples = std::vector<int8_t>(1000, 1)});
};

TEST_F(SoundKitTest, OverlappingPlaysOfOneSlotGetTheirOwnNumbers) {
    FarBlock block = soundBlock({.samples = {10, 20, 30, 40}});
    sound::SoundSlot slot = slotFor(block, 4);
    std::vector<uint16_t> numbers;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(sound::playSound(slot), 1);
        // Each play overwrites the slot's number, so the earlier ones have to be saved to ask
        // about them later.
        numbers.push_back(slot.soundNumber);
    }
    EXPECT_EQ(numbers, (std::vector<uint16_t>{11, 12, 13}));
    EXPECT_EQ(slot.soundNumber, 13);
    for (uint16_t number : numbers) {
        EXPECT_EQ(statusOf(number), sound::kStatusPlaying);
    }
    // The three plays run in step and add up: 3 times 10 is 30, and 3 times 40 is 120. That is
    // still below the 127 a single sound can reach. The fifth sample is silence, and by then the
    // three have ended.
    EXPECT_EQ(render(5), scaled({30, 60, 90, 120, 0}));
    for (uint16_t number : numbers) {
        EXPECT_EQ(statusOf(number), 0);
    }
}

TEST_F(SoundKitTest, NumbersOfNothingStartedAnswerNotPlaying) {
    sound::SoundSlot slot = slotFor(longSound_, 5);
    sound::playSound(slot);  // something is playing, under number 11
    // The first number given out is 11, so these lower ones never belong to a sound.
    for (uint16_t number : {0, 1, 2, 10}) {
        EXPECT_EQ(statusOf(number), 0) << "number " << number;
    }
}

TEST_F(SoundKitTest, FullListOfEqualOrHigherPrioritiesRefuses) {
    std::vector<sound::SoundSlot> playing = fillVoices(std::vector<uint16_t>(16, 9));
    // Priority 4 is below the sixteen playing and 9 is equal to them. Neither is enough to take a
    // voice.
    for (uint16_t priority : {4, 9}) {
        sound::SoundSlot slot = slotFor(longSound_, priority);
        // A made-up number, so that the 0 checked below must have been written by the refusal.
        slot.soundNumber = 99;
        EXPECT_EQ(sound::playSound(slot), 0) << "priority " << priority;
        EXPECT_EQ(slot.soundNumber, 0) << "priority " << priority;
    }
    for (const sound::SoundSlot& slot : playing) {
        EXPECT_EQ(statusOf(slot.soundNumber), sound::kStatusPlaying);
    }
}

struct DisplaceCase {
    const char* name;
    std::vector<uint16_t> priorities;  // of the sixteen playing, in start order
    uint16_t newPriority;
    int displaced;  // index into priorities; -1: refused
};

class SoundDisplaceTest : public SoundKitTest,
                          public ::testing::WithParamInterface<DisplaceCase> {};

TEST_P(SoundDisplaceTest, OnlyAStrictlyHigherPriorityDisplacesTheLowest) {
    const DisplaceCase& c = GetParam();
    std::vector<sound::SoundSlot> playing = fillVoices(c.priorities);
    sound::SoundSlot slot = slotFor(longSound_, c.newPriority);
    EXPECT_EQ(sound::playSound(slot), c.displaced >= 0 ? 1 : 0);
    for (size_t i = 0; i < playing.size(); ++i) {
        // Only the displaced voice may stop. Checking the other fifteen as well catches a kit that
        // removes the wrong sound or more than one.
        const uint16_t expected = static_cast<int>(i) == c.displaced ? 0 : sound::kStatusPlaying;
        EXPECT_EQ(statusOf(playing[i].soundNumber), expected) << "voice " << i;
    }
    if (c.displaced >= 0) {
        EXPECT_EQ(statusOf(slot.soundNumber), sound::kStatusPlaying);
    }
}

// In oldestOfTheLowest, voices 5 and 8 both have priority 2, and a new sound of 3 takes voice 5,
// which started first. In mixedHigherWins the new sound's 2 only ties with voice 0 but beats the 1
// of voice 15, so the whole list has to be searched for the lowest.
INSTANTIATE_TEST_SUITE_P(
    Priorities, SoundDisplaceTest,
    ::testing::Values(
        DisplaceCase{"lowestGoes", {9, 9, 9, 9, 9, 3, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 4, 5},
        DisplaceCase{"oldestOfTheLowest", {9, 9, 9, 5, 9, 2, 9, 9, 2, 9, 9, 9, 9, 9, 9, 9}, 3, 5},
        DisplaceCase{"equalToLowest", {9, 9, 9, 9, 9, 3, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 3, -1},
        DisplaceCase{"mixedHigherWins", {2, 3, 4, 5, 6, 7, 8, 9, 9, 8, 7, 6, 5, 4, 3, 1}, 2, 15}),
    [](const ::testing::TestParamInfo<DisplaceCase>& info) { return info.param.name; });

TEST_F(SoundKitTest, RepeatsFollowEachOtherWithoutAGap) {
    FarBlock block = soundBlock({.samples = {1, 2, 3}});
    sound::SoundSlot twice = slotFor(block, 5, 2);
    ASSERT_EQ(sound::playSound(twice), 1);
    // Two rounds of three samples make six, with no silent sample between them, and then the sound
    // is over.
    EXPECT_EQ(render(8), scaled({1, 2, 3, 1, 2, 3, 0, 0}));
    EXPECT_EQ(statusOf(twice.soundNumber), 0);

    // A count of 0 repeats until the sound is stopped.
    sound::SoundSlot forever = slotFor(block, 5, 0);
    ASSERT_EQ(sound::playSound(forever), 1);
    EXPECT_EQ(render(4), scaled({1, 2, 3, 1}));
    // The first four samples end one into the second round, so this call has to go on with 2 and
    // not start the file again.
    EXPECT_EQ(render(4), scaled({2, 3, 1, 2}));
    EXPECT_EQ(statusOf(forever.soundNumber), sound::kStatusPlaying);
    ASSERT_EQ(sound::stopAllSounds(), 1);
    EXPECT_EQ(statusOf(forever.soundNumber), 0);
    EXPECT_EQ(render(2), scaled({0, 0}));
}

struct HeaderCase {
    const char* name;
    size_t offset;
    uint8_t value;
    // Also the value the kit hands back in place of a rate or a sound number: 1 for a wrong
    // signature byte or 2 for a wrong version.
    uint16_t check;  // 0: valid
};

class SoundHeaderTest : public SoundKitTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(SoundHeaderTest, PlayAndRateQueryCheckTheHeader) {
    const HeaderCase& c = GetParam();
    std::vector<uint8_t> bytes = soundtest::soundFileBytes({.samples = {7}, .rate = 8000});
    // An offset of SIZE_MAX is no position but asks for the first 32 bytes to be overwritten,
    // except the five the check reads: 0, 7 and 12 of the signature and 24 and 25 of the version.
    // The sound must still play.
    if (c.offset == SIZE_MAX) {  // every byte the check does not read
        for (size_t i = 0; i < 32; ++i) {
            if (i != 0 && i != 7 && i != 12 && i != 24 && i != 25) {
                bytes[i] = 0xA5;
            }
        }
    } else {
        bytes[c.offset] = c.value;
    }
    FarBlock block = soundtest::farBlockOf(bytes);

    uint16_t rate = 0;
    // The query answers 1 even for a bad header. The caller can tell only from the value, which is
    // then 1 or 2 instead of a rate such as 8000.
    ASSERT_EQ(sound::querySoundRate(block.get(), rate), 1);
    EXPECT_EQ(rate, c.check == 0 ? 8000 : c.check);

    sound::SoundSlot slot = slotFor(block, 5);
    EXPECT_EQ(sound::playSound(slot), c.check == 0 ? 1 : 0);
    if (c.check == 0) {
        EXPECT_GE(slot.soundNumber, sound::kFirstSoundNumber);
        EXPECT_EQ(render(2), scaled({7, 0}));
    } else {
        // The reason for a refusal comes back in the number field. It cannot be confused with a
        // real sound number, as those begin at 11.
        EXPECT_EQ(slot.soundNumber, c.check);
        EXPECT_EQ(render(2), scaled({0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, SoundHeaderTest,
    ::testing::Values(HeaderCase{"valid", 40, 0, 0},
                      HeaderCase{"otherSignatureBytesIgnored", SIZE_MAX, 0, 0},
                      HeaderCase{"byte0", 0, 0x45, 1}, HeaderCase{"byte7", 7, 0x44, 1},
                      HeaderCase{"byte12", 12, 0x57, 1}, HeaderCase{"version2", 24, 2, 2},
                      HeaderCase{"version0", 24, 0, 2}, HeaderCase{"version11", 25, 1, 2}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

// The file's rate is only reported. A sound marked 22000 is neither stretched nor shortened in the
// mix.
TEST_F(SoundKitTest, RateQueryLeavesTheOutputRate) {
    FarBlock block = soundBlock({.samples = {1}, .rate = 22000});
    uint16_t rate = 0;
    sound::querySoundRate(block.get(), rate);
    EXPECT_EQ(rate, 22000);
    sound::SoundSlot slot = slotFor(block, 5);
    sound::playSound(slot);
    // One sample per output sample, as at any rate.
    EXPECT_EQ(render(2), scaled({1, 0}));
}

TEST_F(SoundKitTest, LengthZeroEndsAtOnce) {
    FarBlock block = soundBlock({.samples = {}});
    // Repeating an empty sound without end would never yield a sample, so a count of 0 has to end
    // at once just as 1 does. The play itself still succeeds and gets a proper number.
    for (uint16_t repeatCount : {1, 0}) {
        sound::SoundSlot slot = slotFor(block, 5, repeatCount);
        EXPECT_EQ(sound::playSound(slot), 1) << "repeat " << repeatCount;
        EXPECT_GE(slot.soundNumber, sound::kFirstSoundNumber);
        EXPECT_EQ(statusOf(slot.soundNumber), 0) << "repeat " << repeatCount;
        EXPECT_EQ(render(3), scaled({0, 0, 0}));
    }
}

struct BoundsCase {
    const char* name;
    SoundFileContent content;
    size_t blockSize;  // 0: the file's size
    std::vector<int> heard;
    // The refusal expected in the slot's number; 0 leaves the number unchecked.
    uint16_t check;
};

class SoundBoundsTest : public SoundKitTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(SoundBoundsTest, OnlyWhatLiesInsideTheBlockPlays) {
    const BoundsCase& c = GetParam();
    std::vector<uint8_t> bytes = soundtest::soundFileBytes(c.content);
    // Cuts the file short, or pads it with zeros, so that the block's size disagrees with what the
    // header says.
    if (c.blockSize != 0) {
        bytes.resize(c.blockSize);
    }
    FarBlock block = soundtest::farBlockOf(bytes);
    // Played without end, so that the point where the sound starts over shows how many samples the
    // kit really took.
    sound::SoundSlot slot = slotFor(block, 5, 0);
    sound::playSound(slot);
    if (c.check != 0) {
        EXPECT_EQ(slot.soundNumber, c.check);
    }
    EXPECT_EQ(render(c.heard.size()), scaled(c.heard));
}

// lengthPastTheEnd declares 60000 samples but the block holds two, so 4, 5 comes round again at
// once. An offset of 60 in a block of 50 bytes, or one exactly at the end, leaves nothing to play
// and gives silence. A block of 40 bytes cannot hold the header and is refused with 1.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SoundBoundsTest,
    ::testing::Values(BoundsCase{"lengthPastTheEnd",
                                 {.samples = {4, 5}, .declaredLength = 60000},
                                 0,
                                 {4, 5, 4, 5, 4},
                                 0},
                      BoundsCase{
                          "offsetPastTheEnd", {.samples = {4}, .sampleOffset = 60}, 50, {0, 0}, 0},
                      BoundsCase{"offsetAtTheEnd",
                                 {.samples = {}, .sampleOffset = 48, .declaredLength = 9},
                                 0,
                                 {0, 0},
                                 0},
                      BoundsCase{"blockShorterThanTheHeader", {.samples = {}}, 40, {0, 0}, 1}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

// Sixteen voices at 127 would add up to 16 times 16256, or 260096, far beyond int16_t. The mix has
// to squeeze such sums into range.
TEST_F(SoundKitTest, MixBendsInsteadOfWrapping) {
    FarBlock loud = soundBlock({.samples = {127}});
    FarBlock deep = soundBlock({.samples = {-128}});
    // One sound alone passes unchanged.
    sound::SoundSlot one = slotFor(loud, 5);
    sound::playSound(one);
    EXPECT_EQ(render(1), scaled({127}));

    int16_t previousHigh = 0;
    int16_t previousLow = 0;
    for (int voices = 2; voices <= 16; ++voices) {
        for (int i = 0; i < voices; ++i) {
            sound::SoundSlot high = slotFor(loud, 5);
            sound::playSound(high);
        }
        // Each block holds one sample, so drawing one uses up these voices and the low sounds that
        // follow start with an empty list.
        const int16_t high = render(1)[0];
        for (int i = 0; i < voices; ++i) {
            sound::SoundSlot low = slotFor(deep, 5);
            sound::playSound(low);
        }
        const int16_t low = render(1)[0];
        // Strictly louder with each added voice. A sum that wrapped would drop at some count, and
        // one cut off at the limit would stay level, so either would fail.
        EXPECT_GT(high, previousHigh) << voices << " voices";
        EXPECT_LT(low, previousLow) << voices << " voices";
        previousHigh = high;
        previousLow = low;
    }
}

TEST_F(SoundKitTest, NumbersWrapPastThoseInUse) {
    // Repeats without end, so number 11 stays in use for the whole test.
    sound::SoundSlot held = slotFor(longSound_, 5, 0);
    sound::playSound(held);
    ASSERT_EQ(held.soundNumber, 11);
    FarBlock empty = soundBlock({.samples = {}});
    sound::SoundSlot passing = slotFor(empty, 5);
    // The empty sound ends at once and uses up one number per play without filling the voices. The
    // counter is 32 bits wide because a uint16_t could never exceed 65535 and the loop would not
    // end.
    for (uint32_t expected = 12; expected <= 65535; ++expected) {
        sound::playSound(passing);
        ASSERT_EQ(passing.soundNumber, expected);
    }
    sound::playSound(passing);
    // After 65535 the count returns to 11, which is still held, so the next free number is 12.
    // Giving out 11 again would let one number stand for two sounds.
    EXPECT_EQ(passing.soundNumber, 12);
    EXPECT_EQ(statusOf(11), sound::kStatusPlaying);
}

TEST_F(SoundKitTest, PlayAfterWaitsForTheOtherSound) {
    FarBlock first = soundBlock({.samples = {1, 2}});
    FarBlock second = soundBlock({.samples = {5}});
    sound::SoundSlot leader = slotFor(first, 5);
    sound::playSound(leader);
    sound::SoundSlot follower = slotFor(second, 5);
    follower.playAfter = leader.soundNumber;
    sound::playSound(follower);
    EXPECT_EQ(statusOf(follower.soundNumber), sound::kStatusWaiting);
    // The waiting sound starts on the very next sample after the leader's last, with neither a gap
    // nor an overlap.
    EXPECT_EQ(render(4), scaled({1, 2, 5, 0}));

    // A sound that is not playing is not waited for.
    sound::playSound(follower);
    EXPECT_EQ(statusOf(follower.soundNumber), sound::kStatusPlaying);
}

TEST_F(SoundKitTest, KitStartsOnceWithAtLeastSixteenVoices) {
    EXPECT_EQ(sound::initSoundKit(sound::soundHardware, sound::soundSettings), 0);
    ASSERT_EQ(sound::shutdownSoundKit(), 1);
    // Changes a copy, because the global settings are shared with the other tests.
    sound::SoundSettings few = sound::soundSettings;
    few.voices = 3;
    ASSERT_EQ(sound::initSoundKit(sound::soundHardware, few), 1);
    // Three voices were asked for, yet sixteen sounds are accepted: fillVoices expects each play
    // to succeed.
    fillVoices(std::vector<uint16_t>(16, 9));
}

TEST_F(SoundKitTest, CardPlaysTheMixAsVirtualTimePasses) {
    FarBlock block = soundBlock({.samples = {9, 8, 7}});
    sound::SoundSlot slot = slotFor(block, 5);
    sound::playSound(slot);
    uint16_t status = 0;
    // Here the card draws the mix, not the test. Each yield lets virtual time move on until the
    // first samples have arrived.
    while (host_.audioSamples().size() < 3) {
        machine::yield();
    }
    EXPECT_EQ(sound::soundStatus(slot.soundNumber, status), 1);
    EXPECT_EQ(status, 0);
    const std::vector<int16_t>& heard = host_.audioSamples();
    EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + 4), scaled({9, 8, 7, 0}));
    // About one second of virtual time gives the card's rate in samples.
    while (machine::now() < machine::kPitHz) {
        machine::yield();
    }
    // The card takes samples in blocks, so the count after a second may be off by part of a block;
    // hence the tolerance.
    EXPECT_NEAR(static_cast<double>(host_.audioSamples().size()), sound::kOutputRate, 300);
}

TEST(SoundKitWavTest, HeadlessRunWritesWhatWasMixedAtItsMoment) {
    // The process number keeps test programs running side by side from writing the same file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sound_kit_" + std::to_string(getpid()) + ".wav");
    host::HeadlessOptions options;
    options.audioFile = path.string();
    options.keepSamples = true;
    host::HeadlessHost host(options);
    machine::powerOn(host, {12, 0, 0, 0});
    sound::detectSoundHardware(sound::detectOverrides, sound::soundHardware);
    ASSERT_EQ(sound::initSoundKit(sound::soundHardware, sound::soundSettings), 1);
    FarBlock block = soundBlock({.samples = std::vector<int8_t>(100, 50)});
    sound::SoundSlot slot = slotFor(block, 5);
    // Half a second of silence comes first, so that the sound's place in the file can be checked
    // and not just its presence.
    while (machine::now() < machine::kPitHz / 2) {
        machine::yield();
    }
    sound::playSound(slot);
    while (machine::now() < machine::kPitHz) {
        machine::yield();
    }
    sound::shutdownSoundKit();
    // The file is opened only after the kit has been shut down and the host has finished with it.
    host.finish();

    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // A plain PCM WAV file has a header of 44 bytes, followed by the samples, two bytes each. They
    // are copied as they lie, which presumes a little-endian machine like the format itself.
    ASSERT_GT(bytes.size(), 44u);
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    EXPECT_EQ(samples, host.audioSamples());
    EXPECT_NEAR(static_cast<double>(samples.size()), sound::kOutputRate, 300);

    // Heard from where the mix stood when it was played: half a second in,
    // give or take the card's last block.
    const auto first = std::find(samples.begin(), samples.end(), 50 * kScale);
    ASSERT_NE(first, samples.end());
    const double start = static_cast<double>(first - samples.begin());
    EXPECT_NEAR(start, sound::kOutputRate / 2.0, 300);
    // Exactly the sound's 100 samples: none lost where blocks meet and none played twice.
    EXPECT_EQ(std::count(samples.begin(), samples.end(), 50 * kScale), 100);
}

// On a machine without sound each call has to report 0 and leave its output alone, so that a game
// can run on in silence without special cases.
TEST(SoundKitSilentTest, WithoutACardEveryOperationFailsWithoutEffect) {
    host::HeadlessOptions options;
    options.sound = false;
    options.keepSamples = true;
    host::HeadlessHost host(options);
    machine::powerOn(host, {12, 0, 0, 0});
    EXPECT_EQ(sound::detectSoundHardware(sound::detectOverrides, sound::soundHardware), 0);
    EXPECT_EQ(sound::initSoundKit(sound::soundHardware, sound::soundSettings), 0);

    FarBlock block = soundBlock({.samples = {1}});
    sound::SoundSlot slot = slotFor(block, 9);
    EXPECT_EQ(sound::playSound(slot), 0);
    EXPECT_EQ(slot.soundNumber, 0);
    // The 3 here and the 4 below are arbitrary marks that show the failed queries write nothing to
    // their results.
    uint16_t word = 3;
    EXPECT_EQ(sound::soundStatus(slot.soundNumber, word), 0);
    EXPECT_EQ(word, 3);
    uint16_t rate = 4;
    EXPECT_EQ(sound::querySoundRate(block.get(), rate), 0);
    EXPECT_EQ(rate, 4);
    EXPECT_EQ(sound::stopAllSounds(), 0);
    sound::releaseKitTimer();
    EXPECT_EQ(sound::shutdownSoundKit(), 0);
    // Lets a tenth of a second pass to show that no timer left running by the kit still delivers
    // samples.
    while (machine::now() < machine::kPitHz / 10) {
        machine::yield();
    }
    EXPECT_TRUE(host.audioSamples().empty());
}

}  // namespace
