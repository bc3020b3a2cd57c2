// Any bytes as a sound block: the header check, the rate query, and playing
// it once and looping, mixed for a while, must stay inside the block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "sound/sound_kit.h"
#include "sound/sound_mixer.h"

namespace {

constexpr size_t kRenderSamples = 4096;

host::HeadlessHost headless;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    machine::powerOn(headless, {12, 0, 0, 0});
    sound::detectSoundHardware(sound::detectOverrides, sound::soundHardware);
    sound::initSoundKit(sound::soundHardware, sound::soundSettings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* block = static_cast<uint8_t*>(machine::farAlloc(size));
    if (block == nullptr) {
        return 0;
    }
    if (size != 0) {
        std::memcpy(block, data, size);
    }
    uint16_t rate = 0;
    sound::querySoundRate(block, rate);

    sound::SoundSlot once{};
    once.data = block;
    once.repeatCount = 3;
    once.priority = 5;
    sound::playSound(once);
    sound::SoundSlot looping = once;
    looping.repeatCount = 0;
    looping.playAfter = once.soundNumber;
    sound::playSound(looping);

    // A full list: later plays displace or are refused by priority, and a
    // displaced sound releases the one waiting for it.
    for (uint16_t i = 0; i < 20; ++i) {
        sound::SoundSlot crowd = once;
        crowd.priority = static_cast<uint16_t>(size > i ? data[i] % 10 : i % 10);
        crowd.playAfter = i % 4 == 0 ? looping.soundNumber : 0;
        sound::playSound(crowd);
    }

    std::vector<int16_t> out(kRenderSamples);
    sound::mixSamples(out.data(), out.size());
    uint16_t status = 0;
    sound::soundStatus(looping.soundNumber, status);
    sound::stopAllSounds();
    machine::farFree(block);
    return 0;
}
