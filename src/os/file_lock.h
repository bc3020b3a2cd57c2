// An advisory lock that programs sharing a directory take before they
// change what they share there. It is a file of its own, removed again as
// the lock is let go, so that the directory is left as it was found.
#pragma once

#include <string>

namespace os {

class FileLock {
  public:
    // Takes the lock on the file at `path`, made if need be. With `wait` it
    // waits while another holds the lock; without, a lock held elsewhere is
    // not taken and `busy()` says so. `reason` says why a lock is not held.
    FileLock(std::string path, bool wait, std::string& reason);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return descriptor_ >= 0; }
    bool busy() const { return busy_; }

  private:
    std::string path_;
    int descriptor_ = -1;
    bool busy_ = false;
};

}  // namespace os
