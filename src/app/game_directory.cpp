/*
 * Chooses the directory the game runs in and makes it the current one. A data directory given by
 * the player comes first, then a current directory that already holds the data, then the installed
 * data, copied into the player's game directory.
 */
#include "app/game_directory.h"

#include <filesystem>

#include "app/copied_data.h"
#include "machine/dos_files.h"
#include "os/user_directories.h"
#include "shell/game_files.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The first file the game reads; where it is, the data is.
constexpr char kDataMarker[] = "morva.afg";

fs::path installedDataPath(const std::string& installedData) {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    // A program at /opt/k/bin/game with "../data" gives /opt/k/data.
    return (binary.parent_path() / installedData).lexically_normal();
}

fs::path playerGameDirectory() {
    return os::userDirectory("XDG_DATA_HOME", fs::path(".local") / "share") / "kestrovane";
}

bool moveTo(const fs::path& directory, std::string& error) {
    std::error_code failure;
    fs::create_directories(directory, failure);
    // This overwrites the result of the creation above, so what counts is whether the directory
    // can be entered.
    fs::current_path(directory, failure);
    if (failure) {
        error = "cannot work in " + directory.string() + ": " + failure.message();
        return false;
    }
    return true;
}

}  // namespace

bool enterGameDirectory(const std::string& dataDirectory, const std::string& installedData,
                        std::string& error) {
    if (!dataDirectory.empty()) {
        machine::readDataFilesFrom(dataDirectory, shell::gameDataFileNames());
        return moveTo(playerGameDirectory(), error);
    }
    std::error_code failure;
    if (fs::exists(kDataMarker, failure)) {
        return true;
    }
    const fs::path installed = installedDataPath(installedData);
    if (installed.empty() || !fs::exists(installed / kDataMarker, failure)) {
        return true;  // nothing better to offer; the game says what it misses
    }
    const fs::path gameDirectory = playerGameDirectory();
    // The copies are refreshed first, and a failure there leaves the current directory unchanged.
    return refreshGameData(installed, gameDirectory, error) && moveTo(gameDirectory, error);
}

}  // namespace app
