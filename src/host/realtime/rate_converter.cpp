/*
 * Resamples by linear interpolation in integers, carrying the position and the last input sample
 * over from one call to the next, so a sound may arrive in pieces of any length.
 */
#include "host/realtime/rate_converter.h"

namespace host {

RateConverter::RateConverter(uint32_t from, uint32_t to, int channels)
    : from_(from), to_(to), channels_(channels) {}

void RateConverter::convert(const int16_t* in, size_t count, std::vector<int16_t>& out) {
    for (size_t i = 0; i < count; ++i) {
        const int64_t next = in[i];
        // With from 1 and to 2, last_ 0 and next 100, positions 0 and 1 give 0 and 50; position 2
        // is left for the next input sample.
        while (position_ < to_) {
            const auto value = static_cast<int16_t>(last_ + (next - last_) * position_ / to_);
            out.insert(out.end(), static_cast<size_t>(channels_), value);
            position_ += from_;
        }
        position_ -= to_;
        last_ = static_cast<int16_t>(next);
    }
}

void RateConverter::setOutputRate(uint32_t to) {
    // Rescaled while to_ still holds the old rate, so the same fraction of an input sample is
    // kept: 1 of 2 becomes 2 of 4.
    position_ = position_ * to / to_;
    to_ = to;
}

}  // namespace host
