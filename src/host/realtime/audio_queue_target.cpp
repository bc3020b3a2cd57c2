#include "host/realtime/audio_queue_target.h"

#include <algorithm>
#include <cstdio>

namespace host {

AudioQueueTarget::AudioQueueTarget(uint32_t rate, size_t piece)
    : rate_(rate), piece_(piece), leastMargin_(samplesIn(kLeastMarginMs)), margin_(leastMargin_) {
    depths_.fill(samplesIn(kBurstMs));
    largestAim_ = aim();
}

size_t AudioQueueTarget::samplesIn(uint32_t ms) const {
    return static_cast<size_t>(static_cast<uint64_t>(rate_) * ms / 1000);
}

uint32_t AudioQueueTarget::msIn(size_t samples) const {
    return static_cast<uint32_t>((samples * 1000 + rate_ / 2) / rate_);
}

size_t AudioQueueTarget::aim() const {
    return std::min(margin_ + *std::max_element(depths_.begin(), depths_.end()),
                    samplesIn(kSafeMs));
}

uint32_t AudioQueueTarget::targetMs() const {
    return msIn(aim());
}

uint32_t AudioQueueTarget::largestTargetMs() const {
    return msIn(largestAim_);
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

uint32_t AudioQueueTarget::bentRate() const {
    const int64_t off = mean256_ / 256 - static_cast<int64_t>(aim());
    const int64_t bend =
        std::clamp(off * 1000 * kBendPpmPerMs / rate_, -kMostBendPpm, kMostBendPpm);
    // Fuller than the aim: fewer samples for the same sound, so the queue
    // drains a little faster than it fills.
    return static_cast<uint32_t>(rate_ - rate_ * bend / 1'000'000);
}

AudioQueueTarget::Step AudioQueueTarget::next(size_t queued, size_t count, bool quiet) {
    Step step;
    samplesGiven_ += count;
    if (!primed_) {
        primed_ = true;
        step.silence = aim() > queued ? aim() - queued : 0;
        mean256_ = static_cast<int64_t>(queued + step.silence) * 256;
    }
    lastQuiet_ = quiet;
    // A stall's sound comes all at once when the game catches up; what of it
    // would take the queue far past its level would be heard late.
    const size_t level =
        std::min(std::max(aim(), static_cast<size_t>(mean256_ / 256)), samplesIn(kSafeMs));
    const size_t limit = level + samplesIn(kBurstMs) + piece_;
    const size_t after = queued + step.silence + count;
    if (after > limit) {
        step.skipped = std::min(count, after - limit);
    }
    return step;
}

void AudioQueueTarget::taken(size_t left, size_t missing) {
    if (!primed_) {
        return;
    }
    // A hole counts once, however long it lasts.
    const bool holeStarts = missing > 0 && !short_ && !lastQuiet_;
    short_ = missing > 0;
    if (holeStarts) {
        // The hole is heard already: silence now would only make it longer.
        // The larger margin raises the aim instead.
        ++underruns_;
        margin_ = std::min(margin_ + piece_, samplesIn(kSafeMs));
        steadySamples_ = 0;
    } else if ((steadySamples_ += piece_) >= samplesIn(kSteadyMs)) {
        steadySamples_ = 0;
        margin_ = std::max(margin_ - std::min(margin_, piece_), leastMargin_);
    }
    mean256_ += (static_cast<int64_t>(left) * 256 - mean256_) / 32;
    windowSum_ += left;
    ++windowCount_;
    windowLowest_ = std::min(windowLowest_, left);
    if ((windowTaken_ += piece_) >= samplesIn(kWindowMs)) {
        endWindow();
    }
    largestAim_ = std::max(largestAim_, aim());
}

void AudioQueueTarget::endWindow() {
    const auto mean = static_cast<size_t>(windowSum_ / windowCount_);
    depths_[nextDepth_] = mean - std::min(mean, windowLowest_);
    nextDepth_ = (nextDepth_ + 1) % kWindows;
    windowSum_ = 0;
    windowCount_ = 0;
    windowLowest_ = SIZE_MAX;
    windowTaken_ = 0;
}

}  // namespace host
