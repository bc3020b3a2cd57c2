#include "host/realtime/audio_queue_target.h"

#include <algorithm>
#include <cstdio>

namespace host {

AudioQueueTarget::AudioQueueTarget(uint32_t rate, size_t piece)
    : rate_(rate), piece_(piece), low_(2 * piece), target_(low_), largestTarget_(target_) {}

size_t AudioQueueTarget::samplesIn(uint32_t ms) const {
    return static_cast<size_t>(static_cast<uint64_t>(rate_) * ms / 1000);
}

uint32_t AudioQueueTarget::msIn(size_t samples) const {
    return static_cast<uint32_t>((samples * 1000 + rate_ / 2) / rate_);
}

uint32_t AudioQueueTarget::targetMs() const {
    return msIn(target_);
}

uint32_t AudioQueueTarget::largestTargetMs() const {
    return msIn(largestTarget_);
}

std::string AudioQueueTarget::report() const {
    const double minutes = static_cast<double>(samplesGiven_) / rate_ / 60.0;
    char line[160];
    std::snprintf(line, sizeof line,
                  "%u underruns in %.1f minutes of sound (%.1f a minute); queue target %u ms, "
                  "%u ms at most",
                  underruns_, minutes, minutes > 0.0 ? underruns_ / minutes : 0.0, targetMs(),
                  largestTargetMs());
    return line;
}

AudioQueueTarget::Step AudioQueueTarget::next(size_t queued, size_t count) {
    Step step;
    samplesGiven_ += count;
    if (!primed_ || queued == 0) {
        if (primed_) {
            ++underruns_;
            target_ = std::min(target_ + low_, samplesIn(kSafeMs));
            largestTarget_ = std::max(largestTarget_, target_);
        }
        primed_ = true;
        steadySamples_ = 0;
        // Silence now, so that the samples that follow find the queue at
        // its target and the next hiccup has that much to play meanwhile.
        step.silence = target_ > queued ? target_ - queued : 0;
    } else {
        steadySamples_ += count;
        if (steadySamples_ >= samplesIn(kSteadyMs)) {
            steadySamples_ = 0;
            target_ = std::max(target_ - std::min(target_, samplesIn(kShrinkMs)), low_);
        }
    }
    const size_t limit = target_ + samplesIn(kBurstMs) + piece_;
    const size_t after = queued + step.silence + count;
    if (after > limit) {
        step.skipped = std::min(count, after - limit);
    }
    return step;
}

}  // namespace host
