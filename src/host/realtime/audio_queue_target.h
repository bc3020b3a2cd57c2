// How much sound waits in the device's queue. The game makes its samples as
// real time passes, so all that stands between a hiccup of the game thread and
// a hole in the sound is what is queued. The target starts at two of the
// device's pieces, so that a sound is heard when it happens, grows by as much
// each time the queue runs dry, and shrinks slowly again while it does not;
// what would
// take the queue beyond its limit is dropped, and only that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

class AudioQueueTarget {
  public:
    static constexpr uint32_t kSafeMs = 160;
    static constexpr uint32_t kShrinkMs = 10;
    // How long the queue must not run dry before the target shrinks a step.
    static constexpr uint32_t kSteadyMs = 20'000;
    // Above the target, room for a refresh of sound handed over at once and
    // for the device taking its next piece.
    static constexpr uint32_t kBurstMs = 15;

    // `piece`: the samples the device takes at a time.
    AudioQueueTarget(uint32_t rate, size_t piece);

    // What to do with `count` new samples when `queued` are still waiting:
    // queue `silence` samples first, then the new ones from `skipped` on.
    struct Step {
        size_t silence = 0;
        size_t skipped = 0;
    };
    Step next(size_t queued, size_t count);

    // The queue was emptied on purpose (muted): it fills up again to the
    // target with the next samples, which is no underrun.
    void restart() { primed_ = false; }

    uint32_t underruns() const { return underruns_; }
    uint32_t targetMs() const;
    uint32_t largestTargetMs() const;
    // One line: the underruns, in all and a minute, and the target.
    std::string report() const;

  private:
    size_t samplesIn(uint32_t ms) const;
    uint32_t msIn(size_t samples) const;

    uint32_t rate_;
    size_t piece_;
    size_t low_;
    size_t target_;
    size_t largestTarget_;
    size_t steadySamples_ = 0;
    uint64_t samplesGiven_ = 0;
    bool primed_ = false;
    uint32_t underruns_ = 0;
};

}  // namespace host
