// The sound card: samples are pulled from the mixer as virtual time passes,
// so what is playing at any moment is the same in every host.
#include <algorithm>

#include "machine/host.h"
#include "machine/machine_state.h"

namespace machine {

namespace {

uint64_t samplesDueBy(uint64_t clock) {
    const MachineState& m = state();
    return (clock - m.audioStart) * m.audioRate / kPitHz;
}

}  // namespace

bool soundCardPresent() {
    return state().host->audioAvailable();
}

bool soundCardStart(uint32_t rate, AudioSource* source) {
    MachineState& m = state();
    if (source == nullptr || rate == 0 || m.audio != nullptr || !m.host->openAudio(rate)) {
        return false;
    }
    m.audio = source;
    m.audioRate = rate;
    m.audioStart = m.clock;
    m.audioRendered = 0;
    return true;
}

void soundCardStop() {
    MachineState& m = state();
    if (m.audio == nullptr) {
        return;
    }
    renderAudioUpTo(m.clock);
    m.audio = nullptr;
    m.host->closeAudio();
}

uint64_t nextAudioDeadline() {
    const MachineState& m = state();
    const uint64_t target = m.audioRendered + kAudioBlockSamples;
    // The first count at which `target` samples are due.
    return m.audioStart + (target * kPitHz + m.audioRate - 1) / m.audioRate;
}

void renderAudioUpTo(uint64_t clock) {
    MachineState& m = state();
    if (m.audio == nullptr) {
        return;
    }
    int16_t block[kAudioBlockSamples];
    uint64_t due = samplesDueBy(clock);
    while (m.audioRendered < due) {
        const size_t count =
            static_cast<size_t>(std::min<uint64_t>(due - m.audioRendered, kAudioBlockSamples));
        m.audio->render(block, count);
        m.host->playAudio(block, count);
        m.audioRendered += count;
    }
}

}  // namespace machine
