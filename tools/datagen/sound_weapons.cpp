#include <cmath>

#include "noise.h"
#include "sounds.h"
#include "synth.h"

namespace datagen {

std::vector<int8_t> gunShotSound() {
    // A sharp crack on top of a falling low thump and a short noisy body.
    const int n = samplesFor(0.25);
    Wave wave(n);
    Noise noise(101);
    LowPass body(1400.0);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = i / static_cast<double>(kSampleRate);
        const double white = noise.signedUnit();
        const double crack = white * decay(t, 0.012);
        const double rumble = body.step(white) * decay(t, 0.06) * 2.2;
        phase += (45.0 + 120.0 * decay(t, 0.03)) / kSampleRate;
        const double thump = sine(phase) * decay(t, 0.07);
        const double attack = std::min(1.0, i / 12.0);
        wave[i] = attack * (crack * 0.8 + rumble + thump * 0.9);
    }
    return toSamples(wave, 124);
}

std::vector<int8_t> missileLaunchSound() {
    // Ignition pop, then a whoosh: noise through a resonator that sweeps up
    // as the missile leaves and sinks again as it flies off.
    const int n = samplesFor(0.6);
    Wave wave(n);
    Noise noise(202);
    Resonator band(600.0, 400.0);
    LowPass hiss(3000.0);
    for (int i = 0; i < n; ++i) {
        const double t = i / static_cast<double>(kSampleRate);
        const double sweep = t < 0.18 ? 600.0 + t / 0.18 * 1900.0 : 2500.0 - (t - 0.18) * 2600.0;
        band.tune(sweep, 300.0 + sweep * 0.35);
        const double white = noise.signedUnit();
        const double whoosh = band.step(white) * 3.0;
        const double rise = std::min(1.0, t / 0.08);
        const double fall = t > 0.3 ? decay(t - 0.3, 0.12) : 1.0;
        const double pop = white * decay(t, 0.01) * 0.9;
        wave[i] = whoosh * rise * fall + hiss.step(white) * 0.25 * rise * fall + pop;
    }
    return toSamples(wave, 118);
}

std::vector<int8_t> groundBlastSound() {
    // A fiery roar: low-passed noise whose brightness dies away, a deep
    // rumble under it and the crackle of burning.
    const int n = samplesFor(1.05);
    Wave wave(n);
    Noise noise(303);
    Noise crackles(304);
    LowPass roar(2500.0);
    LowPass rumble(120.0);
    for (int i = 0; i < n; ++i) {
        const double t = i / static_cast<double>(kSampleRate);
        roar.setCutoff(350.0 + 2200.0 * decay(t, 0.25));
        const double white = noise.signedUnit();
        const double attack = std::min(1.0, t / 0.015);
        const double body = roar.step(white) * decay(t, 0.45) * 2.0;
        const double low = rumble.step(white) * decay(t, 0.6) * 7.0;
        double crackle = 0.0;
        if (crackles.below(1000) < static_cast<int>(40.0 * decay(t, 0.5))) {
            crackle = crackles.signedUnit() * 0.8 * decay(t, 0.7);
        }
        const double tail = t > 0.95 ? (1.05 - t) / 0.1 : 1.0;
        wave[i] = (body + low + crackle) * attack * tail;
    }
    return toSamples(wave, 122);
}

}  // namespace datagen
