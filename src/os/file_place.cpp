/*
 * Frees a path of whatever keeps it from being read as a regular file, and says in words what was
 * done. lstat looks at the entry itself and stat at where its links lead, so a link can be removed
 * without touching its end. A failed removal or move comes back in the same kind of phrase, so a
 * returned string alone does not prove that the place is free.
 */
#include "os/file_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace os {

namespace {

bool opensForReading(const char* path) {
    // O_NONBLOCK keeps the open from waiting for a writer should a pipe stand here by now.
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}

// Under a name of its own, made first so that nothing of the player's is
// renamed over.
std::optional<std::string> moveAside(const char* path, std::string& reason) {
    std::string aside = std::string(path) + ".aside-XXXXXX";
    if (::mkdtemp(aside.data()) == nullptr) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    // rename may replace an empty directory with another, so the one mkdtemp just made holds the
    // name until path takes it over.
    if (::rename(path, aside.c_str()) != 0) {
        reason = std::strerror(errno);
        ::rmdir(aside.c_str());
        return std::nullopt;
    }
    return std::filesystem::path(aside).filename().string();
}

}  // namespace

std::optional<std::string> clearFilePlace(const char* path) {
    struct stat own {};
    if (::lstat(path, &own) != 0) {
        return std::nullopt;
    }
    struct stat end {};
    const bool isLink = S_ISLNK(own.st_mode);
    const bool leadsToRegular = ::stat(path, &end) == 0 && S_ISREG(end.st_mode);
    if (leadsToRegular && opensForReading(path)) {
        return std::nullopt;
    }
    if (S_ISDIR(own.st_mode)) {
        std::string reason;
        if (const auto aside = moveAside(path, reason)) {
            return "a directory, moved aside to " + *aside;
        }
        return "a directory, not moved aside (" + reason + ")";
    }
    const std::string what = isLink           ? "a link to what cannot be read as a file"
                             : leadsToRegular ? "a file that cannot be read"
                                              : "not a regular file";
    if (::unlink(path) != 0) {
        return what + ", not removed (" + std::strerror(errno) + ")";
    }
    return what + ", removed";
}

}  // namespace os
