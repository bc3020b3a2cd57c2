// Text from a file or a command line as it may go to a terminal.
#pragma once

#include <string>

namespace host {

// In single quotes, every byte that does not print (and the quote and the
// backslash) as \xHH, cut to 80 characters with "..." when longer.
std::string quotedText(const std::string& text);

}  // namespace host
