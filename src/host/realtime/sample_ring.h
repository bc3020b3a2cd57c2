// The samples waiting for the sound device, in a block fixed when it opens:
// the game's thread puts them in, the device's thread takes them out, and the
// caller keeps the two apart. What does not fit is not put in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

class SampleRing {
  public:
    explicit SampleRing(size_t capacity) : samples_(capacity) {}

    // Puts in what fits of `count` samples (none, for null `from`: zeros);
    // answers how many.
    size_t put(const int16_t* from, size_t count);
    // Takes out up to `count` samples into `to`; answers how many.
    size_t take(int16_t* to, size_t count);
    void clear() { size_ = 0; }
    size_t size() const { return size_; }

  private:
    std::vector<int16_t> samples_;
    size_t first_ = 0;
    size_t size_ = 0;
};

}  // namespace host
