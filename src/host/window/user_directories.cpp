#include "host/window/user_directories.h"

#include <cstdlib>

namespace machine {

std::filesystem::path userDirectory(const char* variable, const std::filesystem::path& underHome) {
    // A relative path there is to be ignored, as if it were not set.
    if (const char* set = std::getenv(variable); set != nullptr && *set == '/') {
        return set;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / underHome;
}

}  // namespace machine
