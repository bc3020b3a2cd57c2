/*
 * Streams samples to the file behind a gap left for the header, which can be written only once
 * their number is known. The constructor opens the file and skips the gap, the append calls add
 * samples, and finish goes back to fill in the header. The first failure sets failed_, after which
 * append does nothing and finish returns false. Without finish the destructor still closes the
 * file, but no header is written.
 */
#include "host/headless/wav_writer.h"

#include <algorithm>
#include <vector>

namespace host {
namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kFormatChunkBytes = 16;
constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBytesPerSample = 2;
constexpr size_t kChunkSamples = 4096;

void putLittle16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void putLittle32(std::vector<uint8_t>& out, uint32_t v) {
    putLittle16(out, static_cast<uint16_t>(v));
    putLittle16(out, static_cast<uint16_t>(v >> 16));
}

void putTag(std::vector<uint8_t>& out, const char tag[4]) {
    out.insert(out.end(), tag, tag + 4);
}

std::vector<uint8_t> header(uint32_t dataBytes, uint32_t rate) {
    std::vector<uint8_t> bytes;
    putTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the
    // samples.
    putLittle32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putLittle32(bytes, kFormatChunkBytes);
    putLittle16(bytes, kPcmFormat);
    putLittle16(bytes, kChannels);
    putLittle32(bytes, rate);
    // Bytes per second: 88,200 at a rate of 44,100.
    putLittle32(bytes, rate * kChannels * kBytesPerSample);
    putLittle16(bytes, kChannels * kBytesPerSample);
    putLittle16(bytes, 8 * kBytesPerSample);
    putTag(bytes, "data");
    putLittle32(bytes, dataBytes);
    return bytes;
}

}  // namespace

WavWriter::WavWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (file_ == nullptr || std::fseek(file_, kHeaderBytes, SEEK_SET) != 0) {
        failed_ = true;
    }
}

WavWriter::~WavWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void WavWriter::append(const int16_t* samples, size_t count) {
    if (failed_) {
        return;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(std::min(count, kChunkSamples) * kBytesPerSample);
    // Converting in pieces bounds the buffer at 8,192 bytes; 10,000 samples go out as 4,096, 4,096
    // and 1,808.
    for (size_t done = 0; done < count; done += kChunkSamples) {
        bytes.clear();
        for (size_t i = done; i < std::min(count, done + kChunkSamples); ++i) {
            putLittle16(bytes, static_cast<uint16_t>(samples[i]));
        }
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
            failed_ = true;
            return;
        }
    }
    samples_ += count;
}

void WavWriter::appendSilence(size_t count) {
    // A count of 0 makes this empty, but then the loop, which steps by its size, does not run.
    const std::vector<int16_t> silence(std::min(count, kChunkSamples), 0);
    for (size_t done = 0; done < count; done += silence.size()) {
        append(silence.data(), std::min(silence.size(), count - done));
    }
}

bool WavWriter::finish(uint32_t rate) {
    if (file_ == nullptr) {
        return false;
    }
    // The chunk sizes are 32-bit; longer recordings cannot be described.
    const uint64_t dataBytes = samples_ * kBytesPerSample;
    // Leaving room for 36 keeps the RIFF size in header() from wrapping.
    bool written = !failed_ && dataBytes <= 0xFFFFFFFFull - 36;
    if (written) {
        const std::vector<uint8_t> bytes = header(static_cast<uint32_t>(dataBytes), rate);
        written = std::fseek(file_, 0, SEEK_SET) == 0 &&
                  std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    }
    // The close comes first in the expression so that it happens even after a failure; it can also
    // fail itself, when buffered bytes are flushed.
    written = std::fclose(file_) == 0 && written;
    // Keeps the destructor from closing the file a second time.
    file_ = nullptr;
    return written;
}

}  // namespace host
