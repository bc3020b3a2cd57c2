#include "host/common/key_positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/common/pad_keys.h"

namespace host {
namespace {

// Copies just the bytes in use; a count of 0, meaning the key sends nothing, gives an empty
// vector.
std::vector<uint8_t> bytesOf(const SetOneBytes& bytes) {
    return {bytes.bytes, bytes.bytes + bytes.count};
}

// The names a key has in the page are checked beside SDL's scancodes with
// the window's tests; here, what names no key of the PC keyboard.
TEST(KeyNames, ANameOfNoKeyGivesNoKey) {
    for (const char* name : {"", "keyy", "KeyY ", "IntlRo", "Lang1", "Fn"}) {
        EXPECT_EQ(usageOfKeyName(name), 0) << "'" << name << "'";
    }
}

TEST(PressedKeys, LetsGoOfWhatItHoldsAndOfNothingElse) {
    host::PressedKeys keys;
    keys.press(host::usageOfKeyName("ArrowRight"));
    keys.press(host::usageOfKeyName("F11"));  // sends nothing, so is not held
    EXPECT_TRUE(bytesOf(keys.release(host::usageOfKeyName("Space"))).empty());
    const std::vector<host::SetOneBytes> released = keys.releaseAll();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(bytesOf(released[0]), (std::vector<uint8_t>{0xE0, 0xCD}));
    EXPECT_TRUE(keys.releaseAll().empty());
}

// The questions are answered by the key's label, as the page's key events
// give it; a key goes up as the code it went down as.
TEST(KeyLabels, AnswerTheQuestionsAndTheKeyGoesUpAsItWentDown) {
    struct Case {
        const char* what;
        const char* name;
        char32_t label;
        std::vector<uint8_t> down, up;
    };
    const Case cases[] = {
        {"German Y, in Z's place", "KeyZ", U'y', {0x15}, {0x95}},
        {"German Z, in Y's place", "KeyY", U'z', {0x2C}, {0xAC}},
        {"N by its label", "KeyN", U'n', {0x31}, {0xB1}},
        {"a sign in Y's place", "KeyY", U'?', {}, {}},
        {"Y's place, no label known", "KeyY", kLabelUnknown, {0x15}, {0x95}},
        {"any other key by its place", "KeyQ", U'a', {0x10}, {0x90}},
    };
    for (const Case& c : cases) {
        PressedKeys keys;
        const uint16_t usage = usageOfKeyName(c.name);
        EXPECT_EQ(bytesOf(keys.press(usage, usageByLabel(usage, c.label))), c.down) << c.what;
        EXPECT_EQ(bytesOf(keys.press(usage, usageByLabel(usage, c.label))), c.down)
            << c.what << ", repeated";
        EXPECT_EQ(bytesOf(keys.release(usage)), c.up) << c.what;
    }
}

std::vector<std::vector<uint8_t>> sentBytes(const std::vector<host::SetOneBytes>& sent) {
    std::vector<std::vector<uint8_t>> all;
    for (const SetOneBytes& bytes : sent) {
        all.push_back(bytesOf(bytes));
    }
    return all;
}

TEST(PadKeys, AButtonReleasesTheKeyItPressedEvenAfterTheQuestion) {
    host::PadKeys pad;
    std::vector<host::SetOneBytes> sent;
    pad.set(PadControl::South, true, true, sent);   // Y at the question
    pad.set(PadControl::South, true, false, sent);  // still held: nothing more
    pad.set(PadControl::South, false, false, sent);
    EXPECT_EQ(sentBytes(sent), (std::vector<std::vector<uint8_t>>{{0x15}, {0x95}}));
}

TEST(PadKeys, TheStickPressesPastOneMarkAndLetsGoInsideTheOther) {
    host::PadKeys pad;
    std::vector<host::SetOneBytes> sent;
    for (int value : {15000, 17000, 12000, 9000, 7000, -17000, 0}) {
        pad.moveStick(PadControl::StickLeft, PadControl::StickRight, value, false, sent);
    }
    EXPECT_EQ(sentBytes(sent), (std::vector<std::vector<uint8_t>>{
                                   {0xE0, 0x4D}, {0xE0, 0xCD}, {0xE0, 0x4B}, {0xE0, 0xCB}}));
    pad.moveStick(PadControl::StickUp, PadControl::StickDown, 30000, false, sent);
    sent.clear();
    pad.releaseAll(sent);
    EXPECT_EQ(sentBytes(sent), (std::vector<std::vector<uint8_t>>{{0xE0, 0xD0}}));
}

}  // namespace
}  // namespace host
