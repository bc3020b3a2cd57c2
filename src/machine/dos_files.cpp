/*
 * Maps a file name to the path it is read from, using a directory and name list shared by the
 * whole program, then opens it through the os layer.
 */
#include "machine/dos_files.h"

#include <algorithm>
#include <filesystem>

#include "os/regular_file.h"

namespace machine {

namespace {

std::string dataDirectory;
std::vector<std::string> dataFileNames;

std::string pathToRead(const char* fileName) {
    // Names must match an entry exactly, case included; anything else is returned unchanged and so
    // stays relative to the current directory.
    if (!dataDirectory.empty() &&
        std::find(dataFileNames.begin(), dataFileNames.end(), fileName) != dataFileNames.end()) {
        return (std::filesystem::path(dataDirectory) / fileName).string();
    }
    return fileName;
}

}  // namespace

void readDataFilesFrom(const std::string& directory, const std::vector<std::string>& fileNames) {
    dataDirectory = directory;
    dataFileNames = fileNames;
}

const std::string& dataFilesDirectory() {
    return dataDirectory;
}

std::FILE* openRegularFile(const char* fileName, std::string& reason) {
    return os::openRegularFile(pathToRead(fileName).c_str(), reason);
}

}  // namespace machine
