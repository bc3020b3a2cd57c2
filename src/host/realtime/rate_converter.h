// The game's samples at the device's rate: each output sample lies between
// two input ones and is drawn on the straight line between them, so a sound
// is out as soon as its first input sample is in. (SDL 2.26's audio stream
// holds its input back until 4 KiB have come, about 190 ms of the game's
// sound.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

class RateConverter {
  public:
    // Mono at `from` samples a second to `channels` equal channels at `to`.
    RateConverter(uint32_t from, uint32_t to, int channels);

    // Appends to `out` the frames that `count` more input samples complete.
    void convert(const int16_t* in, size_t count, std::vector<int16_t>& out);
    // From the next output frame on, `to` frames a second of input.
    void setOutputRate(uint32_t to);

  private:
    int64_t from_;
    int64_t to_;
    int channels_;
    // Where the next output frame lies past the last input sample, in
    // 1/`to_` of an input sample.
    int64_t position_ = 0;
    int16_t last_ = 0;
};

}  // namespace host
