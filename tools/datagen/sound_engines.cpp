#include <algorithm>
#include <cmath>

#include "noise.h"
#include "sounds.h"
#include "synth.h"

namespace datagen {
namespace {

// The game restarts an engine sound in the first frame that finds it ended,
// so a loop lasts a whole number of the display's frames (70.086 a second:
// the 25.175 MHz dot clock over 800 x 449 dots), a few samples short rather
// than over, and its restart comes a sample or two after its end. The two
// loops of a round last different prime numbers of frames, so that they
// restart together only once in over a minute and one covers the other.
constexpr int64_t kDotClockHz = 25175000;
constexpr int64_t kDotsPerFrame = 800 * 449;

size_t samplesInFrames(int frames) {
    return static_cast<size_t>(frames * kSampleRate * kDotsPerFrame / kDotClockHz);
}

// Every tone below is a whole number of cycles per period, and every period
// starts and ends at silence, so the loop joins without a click.

struct Rotor {
    int frames;        // the loop's length
    int periods;       // blade passes in the loop
    int thumpCycles;   // cycles of the low thump per period
    double chopDecay;  // seconds
    uint32_t seed;
};

struct Engine {
    int frames;      // the loop's length
    int periods;     // propeller beats in the loop
    int toneCycles;  // cycles of the engine's fundamental per beat
    uint32_t seed;
};

// Where sample i lies in its period, in samples, when `periods` periods fill
// `length` samples.
double sampleInPeriod(size_t i, int periods, size_t length) {
    return std::fmod(static_cast<double>(i) * periods, static_cast<double>(length)) / periods;
}

std::vector<int8_t> rotorLoop(const Rotor& r) {
    Wave wave(samplesInFrames(r.frames));
    const double period = static_cast<double>(wave.size()) / r.periods;
    Noise noise(r.seed);
    LowPass chopFilter(900.0);
    for (size_t i = 0; i < wave.size(); ++i) {
        const double inPeriod = sampleInPeriod(i, r.periods, wave.size());
        const double t = inPeriod / kSampleRate;
        const double u = inPeriod / period;
        // Each blade pass: a slap of filtered air and a low whump.
        const double slap = chopFilter.step(noise.signedUnit()) * decay(t, r.chopDecay) * 3.0;
        const double whump = sine(u * r.thumpCycles) * decay(t, r.chopDecay * 1.6);
        const double whine = 0.05 * sine(u * r.thumpCycles * 9);
        const double edge = std::min(1.0, inPeriod / 20.0) * std::pow(1.0 - u, 0.5);
        wave[i] = (slap + whump + whine) * edge;
    }
    return toSamples(wave, 110);
}

std::vector<int8_t> engineLoop(const Engine& e) {
    Wave wave(samplesInFrames(e.frames));
    const double period = static_cast<double>(wave.size()) / e.periods;
    Noise noise(e.seed);
    LowPass rasp(700.0);
    for (size_t i = 0; i < wave.size(); ++i) {
        const double u = sampleInPeriod(i, e.periods, wave.size()) / period;
        // A buzzing fundamental with falling harmonics: the cylinders' drone.
        double drone = 0.0;
        for (int k = 1; k <= 7; ++k) {
            drone += sine(u * e.toneCycles * k) / (k * 0.8 + 0.2);
        }
        const double grit = rasp.step(noise.signedUnit()) * 0.9;
        // The propeller beat: a dip to silence once per period.
        const double beat = std::min(1.0, std::sin(3.14159265358979323846 * u) * 2.5);
        wave[i] = (drone * 0.5 + grit) * beat;
    }
    return toSamples(wave, 100);
}

}  // namespace

std::vector<int8_t> rotorSound(int variant) {
    // About 11 blade passes a second; the second rotor beats faster and
    // lower so the two helicopters do not phase together.
    const Rotor rotors[] = {{71, 11, 7, 0.030, 701}, {83, 15, 6, 0.026, 702}};
    return rotorLoop(rotors[variant]);
}

std::vector<int8_t> engineSound(int variant) {
    // About 28 and 33 beats a second, drones near 83 and 99 Hz.
    const Engine engines[] = {{71, 28, 3, 801}, {89, 42, 3, 802}};
    return engineLoop(engines[variant]);
}

}  // namespace datagen
