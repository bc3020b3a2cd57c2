/*
 * Text is converted both ways through one table of 128 characters: searched by value on the way
 * into code page 437, indexed by code on the way out. Below 0x80 both directions pass the byte
 * through. The decoder asks utf8SequenceLength how many bytes to expect, checks that they are
 * there, joins their bits and looks the character up. What fails at either stage turns into one
 * '?', so a caller gets no other sign of it.
 */
#include "machine/code_page_437.h"

namespace machine {

namespace {

// The characters of codes 128 to 255, in order.
constexpr char32_t kUpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char kUnknown = '?';

// The place in the table is the code less 0x80: U+00E9 stands at index 2 and gives 0x82.
char codePage437Of(char32_t character) {
    if (character < 0x80) {
        return static_cast<char>(character);
    }
    for (int i = 0; i < 128; ++i) {
        if (kUpperHalf[i] == character) {
            return static_cast<char>(0x80 + i);
        }
    }
    return kUnknown;
}

// Three bytes are enough here, since no character in kUpperHalf lies above U+FFFF. U+00E9 becomes
// 0xC3 0xA9.
void appendUtf8(char32_t character, std::string& out) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

bool isContinuation(char byte) {
    return (static_cast<uint8_t>(byte) & 0xC0) == 0x80;
}

}  // namespace

int utf8SequenceLength(uint8_t lead) {
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 only characters past
    // U+10FFFF, so they count as unable to start a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 1;
}

std::string codePage437FromUtf8(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        const size_t length = static_cast<size_t>(utf8SequenceLength(lead));
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        size_t whole = 1;
        // Stops at the first byte that does not continue the sequence, which is then read afresh:
        // 0xE2 0x94 0x41 gives "?A", and the letter is not lost.
        while (length > 1 && whole < length && i + whole < utf8.size() &&
               isContinuation(utf8[i + whole])) {
            ++whole;
        }
        if (length == 1 || whole < length) {
            out += kUnknown;  // a stray byte, or a sequence cut short
            i += whole;
            continue;
        }
        // The length marks of the lead byte are masked off: 0x1F is left for two bytes, 0x0F for
        // three, 0x07 for four.
        char32_t character = lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            character = (character << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
        }
        // An overlong form or a surrogate names no character.
        const bool overlong = (length == 3 && character < 0x800) ||
                              (length == 4 && character < 0x10000) ||
                              (character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF;
        out += overlong ? kUnknown : codePage437Of(character);
        i += length;
    }
    return out;
}

std::string utf8FromCodePage437(std::string_view codePage437) {
    std::string out;
    for (const char byte : codePage437) {
        // Where char is signed, codes from 128 up would be negative and could not index the table.
        const auto code = static_cast<uint8_t>(byte);
        appendUtf8(code < 0x80 ? code : kUpperHalf[code - 0x80], out);
    }
    return out;
}

}  // namespace machine
