#pragma once

#include <cstdint>
#include <vector>

// Building blocks for the sound effects. Everything is computed in doubles in
// a fixed order and rounded once at the end, so each run gives the same bytes.
namespace datagen {

constexpr int kSampleRate = 10989;

using Wave = std::vector<double>;

int samplesFor(double seconds);

// sin(2 pi * cycles)
double sine(double cycles);

// exp(-t / tau)
double decay(double t, double tau);

// Scaled so the loudest sample is `peak` (at most 127), then rounded.
std::vector<int8_t> toSamples(const Wave& wave, int peak);

// One-pole low-pass filter.
class LowPass {
  public:
    explicit LowPass(double cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(double cutoffHz);
    double step(double x) {
        state_ += k_ * (x - state_);
        return state_;
    }

  private:
    double k_ = 0.0;
    double state_ = 0.0;
};

// Two-pole band-pass resonator with unit gain at its centre.
class Resonator {
  public:
    Resonator(double centreHz, double bandwidthHz) { tune(centreHz, bandwidthHz); }
    void tune(double centreHz, double bandwidthHz);
    double step(double x);

  private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A sawtooth built from its harmonics below the Nyquist limit, at phase
// `cycles` of a tone of `frequency` Hz.
double softSaw(double cycles, double frequency);

}  // namespace datagen
