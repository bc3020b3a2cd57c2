// Signed 16-bit mono samples written to an uncompressed PCM WAV file as
// they come, so that a recording of any length takes no memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace host {

class WavWriter {
  public:
    // Creates the file, with room for the header that finish() writes.
    explicit WavWriter(const std::string& path);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void append(const int16_t* samples, size_t count);
    void appendSilence(size_t count);
    // Writes the header for `rate` and closes the file. False when the file
    // could not be created or written, or holds more than a WAV's 32-bit
    // sizes can describe.
    bool finish(uint32_t rate);

  private:
    std::FILE* file_;
    uint64_t samples_ = 0;
    bool failed_ = false;
};

}  // namespace host
