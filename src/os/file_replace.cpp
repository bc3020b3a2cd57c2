#include "os/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace os {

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

bool isOurTemporary(const std::string& name) {
    const size_t prefix = sizeof kTemporaryMarker - 1;
    return name.size() == prefix + 6 && name.compare(0, prefix, kTemporaryMarker) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// What a replacement renames over: the file itself, or the regular file its
// links lead to. Renaming over the end of a link to a device, a pipe or
// nothing would put a regular file where the link's owner never meant one.
bool findTarget(const char* fileName, std::string& target, std::string& reason) {
    struct stat own {};
    if (::lstat(fileName, &own) != 0 || !S_ISLNK(own.st_mode)) {
        target = fileName;
        return true;
    }
    struct stat end {};
    if (::stat(fileName, &end) != 0) {
        reason = errno == ENOENT ? "a link to nothing" : std::strerror(errno);
        return false;
    }
    if (!S_ISREG(end.st_mode) && !S_ISDIR(end.st_mode)) {
        reason = "a link to what is not a regular file";
        return false;
    }
    target = followLinks(fileName);
    return true;
}

}  // namespace

std::string followLinks(const char* fileName) {
    std::filesystem::path path(fileName);
    // As many hops as the system itself follows before it gives up.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error)) {
            break;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            break;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path.string();
}

std::optional<PreparedFile> prepareFile(const char* fileName, const char* bytes, size_t size,
                                        std::string& reason) {
    PreparedFile prepared;
    if (!findTarget(fileName, prepared.target, reason)) {
        return std::nullopt;
    }
    const std::filesystem::path target(prepared.target);
    std::string temporaryName =
        (target.parent_path() / (std::string(kTemporaryMarker) + "XXXXXX")).string();
    mode_t mode = newFileMode();
    struct stat old {};
    if (::stat(prepared.target.c_str(), &old) == 0) {
        // As if written in place: the content keeps the file's permissions,
        // and a file we may not write to, or a directory, stays as it is.
        if (S_ISDIR(old.st_mode)) {
            reason = std::strerror(EISDIR);
            return std::nullopt;
        }
        if (::access(prepared.target.c_str(), W_OK) != 0) {
            reason = std::strerror(errno);
            return std::nullopt;
        }
        mode = old.st_mode & 07777;
    }
    const int descriptor = ::mkstemp(temporaryName.data());
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    bool written = ::fchmod(descriptor, mode) == 0 && writeAll(descriptor, bytes, size) &&
                   ::fsync(descriptor) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporaryName.c_str());
        reason = std::strerror(error);
        return std::nullopt;
    }
    prepared.temporary = std::move(temporaryName);
    return prepared;
}

bool putInPlace(const PreparedFile& prepared, std::string& reason) {
    if (::rename(prepared.temporary.c_str(), prepared.target.c_str()) != 0) {
        reason = std::strerror(errno);
        discard(prepared);
        return false;
    }
    // The new content is in place; syncing the directory only makes the
    // rename itself survive a power cut, and some file systems refuse it.
    const std::filesystem::path parent = std::filesystem::path(prepared.target).parent_path();
    const std::string directory = parent.empty() ? "." : parent.string();
    const int directoryDescriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryDescriptor >= 0) {
        ::fsync(directoryDescriptor);
        ::close(directoryDescriptor);
    }
    return true;
}

void discard(const PreparedFile& prepared) {
    ::unlink(prepared.temporary.c_str());
}

bool replaceFile(const char* fileName, const char* bytes, size_t size, std::string& reason) {
    const auto prepared = prepareFile(fileName, bytes, size, reason);
    return prepared && putInPlace(*prepared, reason);
}

void removeLeftoverTemporaries(const char* fileName) {
    const std::filesystem::path parent = std::filesystem::path(followLinks(fileName)).parent_path();
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(parent.empty() ? "." : parent, error)) {
        if (isOurTemporary(entry.path().filename().string()) && entry.is_regular_file(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace os
