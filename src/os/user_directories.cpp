#include "os/user_directories.h"

#include <cstdlib>

namespace os {

namespace {

// A relative path in such a variable is to be ignored, as if it were not set.
const char* absoluteFromEnvironment(const char* variable) {
    const char* set = std::getenv(variable);
    return set != nullptr && *set == '/' ? set : nullptr;
}

}  // namespace

std::filesystem::path homeDirectory() {
    const char* home = absoluteFromEnvironment("HOME");
    return home != nullptr ? home : ".";
}

std::filesystem::path userDirectory(const char* variable, const std::filesystem::path& underHome) {
    if (const char* set = absoluteFromEnvironment(variable)) {
        return set;
    }
    return homeDirectory() / underHome;
}

}  // namespace os
