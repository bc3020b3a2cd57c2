// The PC's character set, code page 437, against the UTF-8 that terminals
// and windows type and show: the console holds one byte a character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

// A typed text as code page 437 bytes, one a character: a character the
// code page lacks, or a byte that is not UTF-8, becomes '?'.
std::string codePage437FromUtf8(std::string_view utf8);

// The bytes a UTF-8 sequence starting with `lead` has in all: 1 for ASCII
// and for a byte that cannot start one.
int utf8SequenceLength(uint8_t lead);

// How code page 437 bytes show in UTF-8. Codes 128 to 255 are the code
// page's own characters; below, the bytes are kept as they are.
std::string utf8FromCodePage437(std::string_view codePage437);

}  // namespace machine
