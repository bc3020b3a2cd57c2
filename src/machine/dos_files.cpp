#include "machine/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace machine {

namespace {

// Retries what a signal interrupts: a run asked to end still finishes the
// write it is in.
bool writeAll(int descriptor, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The mode a file newly made by fopen would have.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string dataDirectory;
std::vector<std::string> dataFileNames;

std::string pathToRead(const char* fileName) {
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
    const int descriptor = ::open(pathToRead(fileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        reason = std::strerror(errno);
    } else if (S_ISDIR(status.st_mode)) {
        reason = std::strerror(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        reason = "not a regular file";
    } else if (std::FILE* file = ::fdopen(descriptor, "rb")) {
        return file;
    } else {
        reason = std::strerror(errno);
    }
    ::close(descriptor);
    return nullptr;
}

bool replaceFile(const char* fileName, const char* bytes, size_t size, std::string& reason) {
    const std::filesystem::path target(fileName);
    std::string temporaryName =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    mode_t mode = newFileMode();
    struct stat old {};
    if (::stat(fileName, &old) == 0) {
        // As if written in place: the content keeps the file's permissions,
        // and a file we may not write to stays as it is.
        if (::access(fileName, W_OK) != 0) {
            reason = std::strerror(errno);
            return false;
        }
        mode = old.st_mode & 07777;
    }
    const int descriptor = ::mkstemp(temporaryName.data());
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return false;
    }
    bool replaced = ::fchmod(descriptor, mode) == 0 && writeAll(descriptor, bytes, size) &&
                    ::fsync(descriptor) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && replaced) {
        replaced = false;
        error = errno;
    }
    if (replaced && ::rename(temporaryName.c_str(), fileName) != 0) {
        replaced = false;
        error = errno;
    }
    if (!replaced) {
        ::unlink(temporaryName.c_str());
        reason = std::strerror(error);
        return false;
    }
    // The new content is in place; syncing the directory only makes the
    // rename itself survive a power cut, and some file systems refuse it.
    const std::string directory =
        target.parent_path().empty() ? "." : target.parent_path().string();
    const int directoryDescriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryDescriptor >= 0) {
        ::fsync(directoryDescriptor);
        ::close(directoryDescriptor);
    }
    return true;
}

}  // namespace machine
