#include "app/game_directory.h"

#include <cstdlib>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

namespace {

// The first file the game reads; where it is, the data is.
constexpr char kDataMarker[] = "morva.afg";

fs::path installedData() {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return (binary.parent_path() / KESTROVANE_INSTALLED_DATA).lexically_normal();
}

bool isStale(const fs::path& copy, const fs::path& original) {
    std::error_code error;
    if (!fs::exists(copy, error)) {
        return true;
    }
    return fs::file_size(copy, error) != fs::file_size(original, error) ||
           fs::last_write_time(copy, error) < fs::last_write_time(original, error);
}

bool copyNewData(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code failure;
    fs::create_directories(to, failure);
    for (const fs::directory_entry& entry : fs::directory_iterator(from, failure)) {
        if (!entry.is_regular_file(failure)) {
            continue;
        }
        const fs::path copy = to / entry.path().filename();
        if (isStale(copy, entry.path()) &&
            !fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing, failure)) {
            error = "cannot copy " + entry.path().string() + " to " + to.string() + ": " +
                    failure.message();
            return false;
        }
    }
    if (failure) {
        error = "cannot read " + from.string() + ": " + failure.message();
        return false;
    }
    return true;
}

std::string playerGameDirectory() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return (fs::path(data) / "kestrovane").string();
    }
    const char* home = std::getenv("HOME");
    return (fs::path(home != nullptr ? home : "") / ".local" / "share" / "kestrovane").string();
}

}  // namespace

bool enterGameDirectory(std::string& error) {
    std::error_code failure;
    if (fs::exists(kDataMarker, failure)) {
        return true;
    }
    const fs::path installed = installedData();
    if (installed.empty() || !fs::exists(installed / kDataMarker, failure)) {
        return true;  // nothing better to offer; the game says what it misses
    }
    const fs::path gameDirectory = playerGameDirectory();
    if (!copyNewData(installed, gameDirectory, error)) {
        return false;
    }
    fs::current_path(gameDirectory, failure);
    if (failure) {
        error = "cannot work in " + gameDirectory.string() + ": " + failure.message();
        return false;
    }
    return true;
}

}  // namespace app
