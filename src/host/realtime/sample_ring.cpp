/*
 * Keeps a fixed circular block in which the waiting samples start at first_ and run for size_,
 * wrapping at the end. Neither call locks, and both change size_, so the caller must keep them
 * from overlapping.
 */
#include "host/realtime/sample_ring.h"

#include <algorithm>
#include <cstring>

namespace host {

size_t SampleRing::put(const int16_t* from, size_t count) {
    const size_t capacity = samples_.size();
    count = std::min(count, capacity - size_);
    // The max avoids a division by zero for an empty block, where count is already 0.
    size_t end = (first_ + size_) % std::max<size_t>(capacity, 1);
    // At most two pieces: with capacity 8, first_ 6 and size_ 1, putting 4 writes one sample at 7
    // and three from 0.
    for (size_t done = 0; done < count;) {
        const size_t piece = std::min(count - done, capacity - end);
        if (from != nullptr) {
            std::memcpy(samples_.data() + end, from + done, piece * sizeof(int16_t));
        } else {
            std::fill_n(samples_.data() + end, piece, int16_t{0});
        }
        done += piece;
        end = 0;
    }
    size_ += count;
    return count;
}

size_t SampleRing::take(int16_t* to, size_t count) {
    const size_t capacity = samples_.size();
    count = std::min(count, size_);
    for (size_t done = 0; done < count;) {
        const size_t piece = std::min(count - done, capacity - first_);
        std::memcpy(to + done, samples_.data() + first_, piece * sizeof(int16_t));
        done += piece;
        first_ = (first_ + piece) % capacity;
    }
    size_ -= count;
    return count;
}

}  // namespace host
