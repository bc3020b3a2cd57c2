#include <algorithm>
#include <cmath>

#include "noise.h"
#include "sounds.h"
#include "synth.h"

namespace datagen {
namespace {

// Every tone below is a whole number of cycles per period, and every period
// starts and ends at silence, so the loop joins without a click.

struct Rotor {
    int period;        // samples per blade pass
    int periods;       // blade passes in the loop
    int thumpCycles;   // cycles of the low thump per period
    double chopDecay;  // seconds
    uint32_t seed;
};

struct Engine {
    int period;      // samples per propeller beat
    int periods;     // beats in the loop
    int toneCycles;  // cycles of the engine's fundamental per beat
    uint32_t seed;
};

// Rises from 0 and falls back to 0 at both ends of a period.
double periodWindow(int i, int period) {
    const double u = i / static_cast<double>(period);
    return std::sin(3.14159265358979323846 * u);
}

std::vector<int8_t> rotorLoop(const Rotor& r) {
    Wave wave(static_cast<size_t>(r.period * r.periods));
    Noise noise(r.seed);
    LowPass chopFilter(900.0);
    for (size_t i = 0; i < wave.size(); ++i) {
        const int inPeriod = static_cast<int>(i % static_cast<size_t>(r.period));
        const double t = inPeriod / static_cast<double>(kSampleRate);
        const double u = inPeriod / static_cast<double>(r.period);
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
    Wave wave(static_cast<size_t>(e.period * e.periods));
    Noise noise(e.seed);
    LowPass rasp(700.0);
    for (size_t i = 0; i < wave.size(); ++i) {
        const int inPeriod = static_cast<int>(i % static_cast<size_t>(e.period));
        const double u = inPeriod / static_cast<double>(e.period);
        // A buzzing fundamental with falling harmonics: the cylinders' drone.
        double drone = 0.0;
        for (int k = 1; k <= 7; ++k) {
            drone += sine(u * e.toneCycles * k) / (k * 0.8 + 0.2);
        }
        const double grit = rasp.step(noise.signedUnit()) * 0.9;
        // The propeller beat: a dip to silence once per period.
        const double beat = std::min(1.0, periodWindow(inPeriod, e.period) * 2.5);
        wave[i] = (drone * 0.5 + grit) * beat;
    }
    return toSamples(wave, 100);
}

}  // namespace

std::vector<int8_t> rotorSound(int variant) {
    // 10,989 / 999 = 11 blade passes a second; the second rotor beats a
    // little faster and lower so the two helicopters do not phase together.
    const Rotor rotors[] = {{999, 11, 7, 0.030, 701}, {845, 13, 6, 0.026, 702}};
    return rotorLoop(rotors[variant]);
}

std::vector<int8_t> engineSound(int variant) {
    // 27 and 33 beats a second, drones at 81 and 99 Hz, one second each.
    const Engine engines[] = {{407, 27, 3, 801}, {333, 33, 3, 802}};
    return engineLoop(engines[variant]);
}

}  // namespace datagen
