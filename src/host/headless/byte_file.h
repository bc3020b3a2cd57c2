// Writes a whole file at once; the outputs of the headless host use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// False when the file could not be created or not written to the end.
bool writeByteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace host
