#include "machine/code_page_437.h"

#include <gtest/gtest.h>

#include <string>

#ifndef __EMSCRIPTEN__
#include <iconv.h>
#endif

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
        EXPECT_GE(shown.size(), 2u) << code;
        EXPECT_EQ(machine::codePage437FromUtf8(shown), byte) << code;
    }
    EXPECT_EQ(machine::utf8FromCodePage437("J\x94rg \x9A"), "J\xC3\xB6rg \xC3\x9C");
    EXPECT_EQ(machine::utf8FromCodePage437("plain ~"), "plain ~");
}

#ifndef __EMSCRIPTEN__
// One code page 437 byte as the C library's converter shows it in UTF-8.
std::string utf8ByTheCLibrary(iconv_t converter, char byte) {
    char in[1] = {byte};
    char out[8] = {};
    char* from = in;
    char* to = out;
    size_t inLeft = sizeof in, outLeft = sizeof out;
    if (iconv(converter, &from, &inLeft, &to, &outLeft) == static_cast<size_t>(-1)) {
        return "(not converted)";
    }
    return std::string(out, sizeof out - outLeft);
}
#endif

// A table checked against itself cannot show a wrong character: the C
// library's own code page, made from other sources, can.
TEST(CodePage437, EveryCodeIsTheCharacterTheCLibraryKnowsForIt) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly's C library has no code page 437";
#else
    const iconv_t converter = iconv_open("UTF-8", "CP437");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "no CP437 in this C library";
    for (int code = 0; code < 256; ++code) {
        const std::string byte(1, static_cast<char>(code));
        const std::string expected = utf8ByTheCLibrary(converter, byte[0]);
        EXPECT_EQ(machine::utf8FromCodePage437(byte), expected) << code;
        EXPECT_EQ(machine::codePage437FromUtf8(expected), byte) << code;
    }
    iconv_close(converter);
#endif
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
