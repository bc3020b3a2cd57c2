// DOS far memory: blocks from a pool of limited size. Each block records its
// size just before the bytes handed out.
#include <cstdlib>
#include <cstring>

#include "machine/machine.h"

namespace machine {

namespace {

constexpr size_t kDefaultLimit = 16u * 1024u * 1024u;
constexpr size_t kHeaderBytes = 16;  // keeps the bytes handed out aligned

size_t limit = kDefaultLimit;
size_t inUse = 0;

}  // namespace

void* farAlloc(size_t bytes) {
    if (bytes > limit - inUse) {
        return nullptr;
    }
    auto* raw = static_cast<unsigned char*>(std::calloc(1, bytes + kHeaderBytes));
    if (raw == nullptr) {
        return nullptr;
    }
    std::memcpy(raw, &bytes, sizeof bytes);
    inUse += bytes;
    return raw + kHeaderBytes;
}

void farFree(void* block) {
    if (block == nullptr) {
        return;
    }
    auto* raw = static_cast<unsigned char*>(block) - kHeaderBytes;
    size_t bytes;
    std::memcpy(&bytes, raw, sizeof bytes);
    inUse -= bytes;
    std::free(raw);
}

size_t farBlockSize(const void* block) {
    if (block == nullptr) {
        return 0;
    }
    size_t bytes;
    std::memcpy(&bytes, static_cast<const unsigned char*>(block) - kHeaderBytes, sizeof bytes);
    return bytes;
}

void setFarMemoryLimit(size_t bytes) {
    limit = bytes < inUse ? inUse : bytes;
}

size_t farMemoryInUse() {
    return inUse;
}

}  // namespace machine
