// How much sound waits in the device's queue. The game hands its samples
// over as virtual time passes, most of a refresh's worth at once after each
// frame's hold, while the device takes a piece at a time as real time
// passes; so the queue rises and falls, and all that stands between a hiccup
// of the game thread and a hole in the sound is what is left at its lowest.
// The queue is aimed at the level that keeps what the device leaves at its
// lowest of the last few seconds a margin above empty. The margin starts
// small, grows a step each time the device finds less than a piece while
// sound plays (short after silence is no hole anybody hears), and shrinks
// back a step after a long time without. The level is steered to the aim by
// bending the rate the game's samples are converted to by a hundredth at
// most (a little more or a little less of the same sound), never by adding
// silence or dropping samples: silence fills the queue only when the sound
// starts, and only what would take the queue far past its level, after a
// stall, is dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

class AudioQueueTarget {
  public:
    static constexpr uint32_t kLeastMarginMs = 3;
    static constexpr uint32_t kSafeMs = 160;
    // How long the device must not find the queue short before the margin
    // shrinks a step.
    static constexpr uint32_t kSteadyMs = 20'000;
    // Above the level, room for a refresh of sound handed over at once and
    // for the device taking its next piece. Until the queue's fall has been
    // measured, it is taken to be this much.
    static constexpr uint32_t kBurstMs = 15;
    // The lowest is taken over windows of this much sound, the last
    // `kWindows` of them.
    static constexpr uint32_t kWindowMs = 1000;
    static constexpr size_t kWindows = 8;
    // The most the rate is bent, in millionths, and how much for each
    // millisecond the level is off its aim.
    static constexpr int64_t kMostBendPpm = 10'000;
    static constexpr int64_t kBendPpmPerMs = 2'000;

    // `rate`: the device's; `piece`: the samples it takes at a time.
    AudioQueueTarget(uint32_t rate, size_t piece);

    // What to do with `count` new samples (all of them zero if `quiet`) when
    // `queued` are still waiting: queue `silence` samples first, then the
    // new ones from `skipped` on.
    struct Step {
        size_t silence = 0;
        size_t skipped = 0;
    };
    Step next(size_t queued, size_t count, bool quiet);
    // The device took its piece and left `left` samples queued, or found
    // `missing` fewer than it wanted; the pieces of one hole count once.
    void taken(size_t left, size_t missing);
    // The rate to convert the next samples to: the device's, bent toward
    // the aim.
    uint32_t bentRate() const;

    // The queue was emptied on purpose (muted): it fills up again to the
    // aim with the next samples, which is no underrun.
    void restart() { primed_ = false; }

    // The most samples the queue ever holds.
    size_t mostQueued() const { return samplesIn(kSafeMs) + samplesIn(kBurstMs) + piece_; }

    uint32_t underruns() const { return underruns_; }
    // The level aimed at.
    uint32_t targetMs() const;
    uint32_t largestTargetMs() const;
    // One line: the underruns, in all and a minute, and the aim.
    std::string report() const;

  private:
    size_t samplesIn(uint32_t ms) const;
    uint32_t msIn(size_t samples) const;
    size_t aim() const;
    void endWindow();

    uint32_t rate_;
    size_t piece_;
    size_t leastMargin_;
    size_t margin_;
    size_t largestAim_;
    size_t steadySamples_ = 0;
    uint64_t samplesGiven_ = 0;
    bool primed_ = false;
    bool lastQuiet_ = true;
    bool short_ = false;
    uint32_t underruns_ = 0;
    // What the device leaves: its running mean, in 256ths of a sample.
    int64_t mean256_ = 0;
    // How far below its mean it fell in each recent window.
    std::array<size_t, kWindows> depths_{};
    size_t nextDepth_ = 0;
    uint64_t windowSum_ = 0;
    uint64_t windowCount_ = 0;
    size_t windowLowest_ = SIZE_MAX;
    size_t windowTaken_ = 0;
};

}  // namespace host
