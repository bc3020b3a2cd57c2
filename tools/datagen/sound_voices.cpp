/*
 * Synthesises two short vocal sounds. voice() feeds a buzzing source through three resonators side
 * by side and scales their sum by the caller's envelope; toSamples() then converts the wave, in
 * landingSound() after a separately made thud is mixed in. Resonators, filters and noise carry
 * state from one sample to the next, so each is stepped once per sample and in order.
 */
#include <algorithm>
#include <cmath>

#include "noise.h"
#include "sounds.h"
#include "synth.h"

namespace datagen {
namespace {

struct Formant {
    double centre;
    double bandwidth;
    double gain;
};

// A voice: a sawtooth whose pitch glides from `startHz` to `endHz`, shaped by
// vowel formants, with a little breath noise; `envelope` gives its loudness.
template <typename Envelope>
Wave voice(int n, double startHz, double endHz, const Formant (&formants)[3], uint32_t seed,
           Envelope envelope) {
    Wave wave(n);
    Noise breath(seed);
    Resonator f1(formants[0].centre, formants[0].bandwidth);
    Resonator f2(formants[1].centre, formants[1].bandwidth);
    Resonator f3(formants[2].centre, formants[2].bandwidth);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double u = i / static_cast<double>(n);
        // u * (2 - u) moves fast at first and then flattens out: halfway through, a glide from 250
        // to 120 Hz has reached 152.5. The sine adds a wobble of 4 Hz either way, 5.5 times a
        // second.
        const double pitch =
            startHz + (endHz - startHz) * u * (2.0 - u) + 4.0 * sine(i * 5.5 / kSampleRate);
        // Adding up small steps keeps the wave continuous while the pitch changes.
        phase += pitch / kSampleRate;
        const double source = softSaw(phase, pitch) + breath.signedUnit() * 0.15;
        const double shaped = f1.step(source) * formants[0].gain +
                              f2.step(source) * formants[1].gain +
                              f3.step(source) * formants[2].gain;
        wave[i] = shaped * envelope(i / static_cast<double>(kSampleRate));
    }
    return wave;
}

}  // namespace

std::vector<int8_t> crewCrySound() {
    // "Aagh": an open vowel, pitch falling as the cry breaks off.
    constexpr Formant kAa[3] = {{760.0, 90.0, 1.0}, {1180.0, 110.0, 0.7}, {2500.0, 170.0, 0.3}};
    const int n = samplesFor(0.7);
    const Wave wave = voice(n, 250.0, 120.0, kAa, 505, [](double t) {
        const double rise = std::min(1.0, t / 0.04);
        // Holds until 0.45 s, is down to half at 0.575 and reaches zero at 0.7, the length of the
        // sound, so the two must change together.
        const double fall = t > 0.45 ? std::max(0.0, 1.0 - (t - 0.45) / 0.25) : 1.0;
        return rise * fall;
    });
    return toSamples(wave, 120);
}

std::vector<int8_t> landingSound() {
    // A thud of boots on the ground, then a short grunt.
    constexpr Formant kUh[3] = {{580.0, 100.0, 1.0}, {1000.0, 120.0, 0.5}, {2400.0, 200.0, 0.2}};
    const int n = samplesFor(0.32);
    const double gruntStart = 0.07;
    const Wave grunt = voice(n, 150.0, 105.0, kUh, 606, [gruntStart](double t) {
        // voice() runs on through this silence, so the grunt enters with its glide under way, near
        // 132 Hz before the wobble.
        if (t < gruntStart) {
            return 0.0;
        }
        const double g = t - gruntStart;
        return std::min(1.0, g / 0.015) * std::max(0.0, 1.0 - g / 0.2);
    });
    Wave wave(n);
    Noise noise(607);
    LowPass dull(300.0);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = i / static_cast<double>(kSampleRate);
        phase += (40.0 + 50.0 * decay(t, 0.02)) / kSampleRate;
        const double thud = sine(phase) * decay(t, 0.045) * 1.2 +
                            dull.step(noise.signedUnit()) * decay(t, 0.03) * 4.0;
        // The thud fades in over 8 samples so that its noise does not start with a click. Both
        // waves have n samples, so i fits either.
        wave[i] = thud * std::min(1.0, i / 8.0) + grunt[i] * 1.4;
    }
    return toSamples(wave, 118);
}

}  // namespace datagen
