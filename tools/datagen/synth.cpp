/*
 * Supplies the pieces of a synthesised sound: phase-driven tones, decay envelopes and filters that
 * work on doubles, with toSamples turning the finished wave into 8-bit samples. The filters carry
 * state between steps, so samples must be fed in time order.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

int samplesFor(double seconds) {
    // Adding 0.5 rounds to nearest for non-negative lengths: 0.1 s gives 1098.9, hence 1099 rather
    // than 1098.
    return static_cast<int>(seconds * kSampleRate + 0.5);
}

double sine(double cycles) {
    return std::sin(2.0 * kPi * cycles);
}

double decay(double t, double tau) {
    return std::exp(-t / tau);
}

std::vector<int8_t> toSamples(const Wave& wave, int peak) {
    double loudest = 0.0;
    for (double v : wave) {
        loudest = std::max(loudest, std::fabs(v));
    }
    // An empty or silent wave gets gain 0, which avoids dividing by zero.
    const double gain = loudest > 0.0 ? peak / loudest : 0.0;
    std::vector<int8_t> out;
    out.reserve(wave.size());
    for (double v : wave) {
        const long s = std::lround(v * gain);
        out.push_back(static_cast<int8_t>(std::clamp(s, -127L, 127L)));
    }
    return out;
}

void LowPass::setCutoff(double cutoffHz) {
    k_ = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate);
}

// Only coefficients change here; the history stays, so retuning mid-sound continues from the
// current output.
void Resonator::tune(double centreHz, double bandwidthHz) {
    const double w = 2.0 * kPi * centreHz / kSampleRate;
    const double q = centreHz / bandwidthHz;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w) / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Resonator::step(double x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double softSaw(double cycles, double frequency) {
    double sum = 0.0;
    // Frequency must be positive or the loop has no proper end; 1000 Hz sums harmonics 1 to 5,
    // below 5494.5 Hz.
    for (int k = 1; k * frequency < kSampleRate / 2.0; ++k) {
        sum += sine(k * cycles) / k;
    }
    return sum * 0.6;
}

}  // namespace datagen
