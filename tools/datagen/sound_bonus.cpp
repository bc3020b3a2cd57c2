#include <algorithm>
#include <cmath>

#include "sounds.h"
#include "synth.h"

namespace datagen {

std::vector<int8_t> bonusLifeSound() {
    // A bright rising arpeggio, C major up two octaves, the last note held.
    const double notes[] = {523.25, 659.26, 783.99, 1046.5, 1318.5, 1568.0};
    const double noteLength = 0.075;
    const double lastLength = 0.25;
    const int n = samplesFor(noteLength * 5 + lastLength);
    Wave wave(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = i / static_cast<double>(kSampleRate);
        const int note = std::min(5, static_cast<int>(t / noteLength));
        const double start = note * noteLength;
        const double length = note == 5 ? lastLength : noteLength;
        const double local = t - start;
        phase += notes[note] / kSampleRate;
        // A few odd partials give a square-wave edge, kept light so it chimes.
        const double tone = sine(phase) + 0.3 * sine(3 * phase) + 0.12 * sine(5 * phase);
        const double env = std::min(1.0, local / 0.004) * (1.0 - local / length * 0.7);
        const double tail = note == 5 ? std::max(0.0, 1.0 - local / length) : 1.0;
        wave[i] = tone * env * tail;
    }
    return toSamples(wave, 110);
}

}  // namespace datagen
