/*
 * Opens the path first and judges it afterwards through the descriptor, then reads at most one
 * byte more than the caller's limit; each failure leaves its words in `reason`.
 */
#include "os/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace os {

std::FILE* openRegularFile(const char* path, std::string& reason) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would block here, before the type
    // check below could refuse it.
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
        // The stream now owns the descriptor, so this return must skip the close below.
        return file;
    } else {
        reason = std::strerror(errno);
    }
    ::close(descriptor);
    return nullptr;
}

std::optional<std::string> readRegularFile(const char* path, size_t limit, std::string& reason) {
    std::FILE* file = openRegularFile(path, reason);
    if (file == nullptr) {
        return std::nullopt;
    }
    // One byte past the limit tells a file that is too long.
    std::string text(limit + 1, '\0');
    const size_t got = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        reason = std::strerror(EIO);
        return std::nullopt;
    }
    // With a limit of 10 the buffer holds 11: 10 bytes read pass, 11 are refused.
    if (got > limit) {
        reason = "longer than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    text.resize(got);
    return text;
}

}  // namespace os
