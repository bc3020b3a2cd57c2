/*
 * Checks the conversion between UTF-8 and the one-byte codes of code page 437, in both directions.
 * Characters the page lacks and malformed input become question marks, and the cases fix how many
 * bytes each mark stands for. A round trip over the upper 128 codes ties the two directions
 * together.
 */
#include "machine/code_page_437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePage437, TypedLettersBecomeOneByteEach) {
    EXPECT_EQ(machine::codePage437FromUtf8("J\xC3\xB6rg \xC3\x9C"), "J\x94rg \x9A");
    EXPECT_EQ(machine::codePage437FromUtf8("Tester"), "Tester");
    EXPECT_EQ(machine::codePage437FromUtf8("\xC3\x9F\xCE\xB1\xE2\x96\x91"), "\xE1\xE0\xB0");
}

TEST(CodePage437, WhatTheCodePageLacksBecomesAQuestionMark) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // A well-formed length is used up whole, so the three-byte surrogate gives one mark, while
    // 0xC0 cannot start a sequence and so it and the byte after it give one each.
    const Case kCases[] = {
        {"\xE2\x82\xAC", "?"},               // the euro sign
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},  // two characters, two marks
        {"\xF0\x9F\x99\x82!", "?!"},         // beyond the 16-bit plane
        {"\xFF"
         "A",
         "?A"},  // a byte that starts nothing
        {"\xC3"
         "A",
         "?A"},                 // a sequence cut short keeps what follows
        {"A\xC3", "A?"},        // ... and at the end
        {"\xC0\x80", "??"},     // an overlong NUL
        {"\xED\xA0\x80", "?"},  // a surrogate
        {"\x80", "?"},          // a lone continuation
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(machine::codePage437FromUtf8(c.typed), c.stored) << c.typed;
    }
}

TEST(CodePage437, EveryUpperCodeShowsAsTheCharacterItStandsFor) {
    for (int code = 128; code < 256; ++code) {
        const std::string byte(1, static_cast<char>(code));
        const std::string shown = machine::utf8FromCodePage437(byte);
        // Each upper code stands for a character outside ASCII, which takes at least two bytes in
        // UTF-8.
        EXPECT_GE(shown.size(), 2u) << code;
        EXPECT_EQ(machine::codePage437FromUtf8(shown), byte) << code;
    }
    EXPECT_EQ(machine::utf8FromCodePage437("J\x94rg \x9A"), "J\xC3\xB6rg \xC3\x9C");
    EXPECT_EQ(machine::utf8FromCodePage437("plain ~"), "plain ~");
}

TEST(CodePage437, SequenceLengthsFollowTheLeadByte) {
    EXPECT_EQ(machine::utf8SequenceLength('A'), 1);
    EXPECT_EQ(machine::utf8SequenceLength(0xC3), 2);
    EXPECT_EQ(machine::utf8SequenceLength(0xE2), 3);
    EXPECT_EQ(machine::utf8SequenceLength(0xF0), 4);
    // Bytes that cannot lead a sequence count as 1, so a walk through the text still moves on.
    EXPECT_EQ(machine::utf8SequenceLength(0x80), 1);
    EXPECT_EQ(machine::utf8SequenceLength(0xC0), 1);
}

}  // namespace
