#include "os/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace os {

FileLock::FileLock(std::string path, bool wait, std::string& reason) : path_(std::move(path)) {
    for (;;) {
        const int descriptor =
            ::open(path_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            reason = std::strerror(errno);
            return;
        }
        int locked;
        do {
            locked = ::flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB));
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            busy_ = errno == EWOULDBLOCK;
            reason = busy_ ? "held by another process" : std::strerror(errno);
            ::close(descriptor);
            return;
        }
        // The holder before us may have removed the file as it let go: our
        // lock is then on a file nobody else will find, and we take it anew.
        struct stat lockedFile {
        }, namedFile{};
        if (::fstat(descriptor, &lockedFile) != 0) {
            reason = std::strerror(errno);
            ::close(descriptor);
            return;
        }
        if (::stat(path_.c_str(), &namedFile) == 0) {
            if (lockedFile.st_dev == namedFile.st_dev && lockedFile.st_ino == namedFile.st_ino) {
                descriptor_ = descriptor;
                return;
            }
        } else if (errno != ENOENT) {
            reason = std::strerror(errno);
            ::close(descriptor);
            return;
        }
        ::close(descriptor);
    }
}

FileLock::~FileLock() {
    if (held()) {
        // Removed while still locked: whoever opened it meanwhile finds it
        // gone once its own lock is granted, and makes a new one.
        ::unlink(path_.c_str());
        ::close(descriptor_);
    }
}

}  // namespace os
