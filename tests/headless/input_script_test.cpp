// The headless host's script language.
#include "host/headless/input_script.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// A release repeats the press with 0x80 added to its last byte, so Left's E0 4B becomes E0 CB and
// the E0 prefix stays as it is. A key given as a raw hex byte sends just that byte on press and
// nothing on release.
TEST(InputScript, KeysSendTheirSetOneBytes) {
    struct Case {
        const char* name;
        Bytes press, release;
    };
    const Case cases[] = {
        {"Esc", {0x01}, {0x81}},
        {"Tab", {0x0F}, {0x8F}},
        {"Space", {0x39}, {0xB9}},
        {"Left", {0xE0, 0x4B}, {0xE0, 0xCB}},
        {"Right", {0xE0, 0x4D}, {0xE0, 0xCD}},
        {"KpLeft", {0x4B}, {0xCB}},
        {"KpRight", {0x4D}, {0xCD}},
        {"Y", {0x15}, {0x95}},
        {"N", {0x31}, {0xB1}},
        {"Enter", {0x1C}, {0x9C}},
        {"0x2a", {0x2A}, {}},
    };
    for (const Case& c : cases) {
        auto key = host::scriptKeyNamed(c.name);
        ASSERT_TRUE(key) << c.name;
        EXPECT_EQ(key->press, c.press) << c.name;
        EXPECT_EQ(key->release, c.release) << c.name;
    }
    // Names are case-sensitive, and a hex name must be digits alone: the signs and blanks that
    // general number parsers let through are refused.
    for (const char* unknown :
         {"space", "Q", "0x", "0x1g", "0x123", "", "0x-1", "0x+f", "0x f", "0xf "}) {
        EXPECT_FALSE(host::scriptKeyNamed(unknown)) << unknown;
    }
}

TEST(InputScript, ParsesNameWaitsAndTimedKeys) {
    std::string error;
    auto script = host::parseInputScript(
        "# a comment\n"
        "name \t Ann  Lee \r\n"
        "\n"
        "wait Space\n"
        "  at 1500 down Left\n"
        "at 0 up Y\n"
        "at 12.5 down Tab\n"
        "at 7.042 up Tab\n",
        error);
    ASSERT_TRUE(script) << error;
    // Blanks inside and after the name are kept, while the carriage return before the newline is
    // dropped.
    EXPECT_EQ(script->name, "Ann  Lee ") << "taken as typed after the blanks";
    ASSERT_EQ(script->waitKeys.size(), 1u);
    EXPECT_EQ(script->waitKeys[0].press, Bytes{0x39});
    ASSERT_EQ(script->timedKeys.size(), 4u);
    // Timed keys keep the order of their lines, not of their times: the one at 1500 ms stays ahead
    // of the one at 0.
    EXPECT_EQ(script->timedKeys[0].milliseconds, 1500u);
    EXPECT_TRUE(script->timedKeys[0].down);
    EXPECT_EQ(script->timedKeys[0].key.press, (Bytes{0xE0, 0x4B}));
    EXPECT_FALSE(script->timedKeys[1].down);
    EXPECT_EQ(script->timedKeys[2].milliseconds, 12u);
    // The decimals count as thousandths, so .5 gives 500 and .042 gives 42.
    EXPECT_EQ(script->timedKeys[2].microseconds, 500u) << "decimals of a millisecond";
    EXPECT_EQ(script->timedKeys[3].microseconds, 42u);
}

TEST(InputScript, NoNameLineMeansAnEmptyName) {
    std::string error;
    auto script = host::parseInputScript("name\nwait Y\n", error);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->name, "");
    // A bare name line yields an empty string, whereas a script without one leaves the name unset;
    // callers can tell the two apart.
    EXPECT_FALSE(host::parseInputScript("wait Y\n", error)->name.has_value());
}

TEST(InputScript, ErrorsNameTheLine) {
    // Among the times, 99999999999 does not fit 32 bits, 1.2345 is finer than a microsecond, and a
    // decimal point needs digits on both sides.
    const char* bad[] = {
        "wait Q",       "wait Y N",        "at 10 down", "at -5 down Y", "at 99999999999 down Y",
        "at 10 hold Y", "at 10 up Y more", "press Y",    "names Bob",    "at 1.2345 down Y",
        "at 1. down Y", "at .5 down Y"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(host::parseInputScript(std::string("# first\n") + line + "\n", error)) << line;
        EXPECT_EQ(error.rfind("script line 2:", 0), 0u) << error;
    }
}

TEST(InputScript, AnyRunOfBlanksSeparatesTheWords) {
    std::string error;
    auto script = host::parseInputScript("name\tBob\nwait\t Space\nat\t5 \tdown\tY\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->name, "Bob");
    EXPECT_EQ(script->waitKeys.size(), 1u);
    EXPECT_EQ(script->timedKeys.size(), 1u);
}

TEST(InputScript, AnOffendingLineIsQuotedPrintableAndShort) {
    struct Case {
        std::string line;
        std::string shown;
    };
    // Control bytes, quotes, backslashes and bytes beyond ASCII turn into \xNN, so the quoted text
    // cannot close its own quotes. The long line is cut after 80 characters: "wait " and 75 Qs.
    const Case cases[] = {
        {"wait \x1b[2J\x1b]0;owned\x07", "'wait \\x1B[2J\\x1B]0;owned\\x07'"},
        {"wait 'a\\b'", "'wait \\x27a\\x5Cb\\x27'"},
        {"wait " + std::string(1 << 20, 'Q'), "'wait " + std::string(75, 'Q') + "...'"},
        {"\xff\xfe", "'\\xFF\\xFE'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(host::parseInputScript(c.line + "\n", error));
        EXPECT_EQ(error.substr(error.size() - c.shown.size()), c.shown) << error;
        EXPECT_LT(error.size(), 160u);
    }
}

}  // namespace
