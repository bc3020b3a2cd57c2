/*
 * Joins the emulated card to the mixer: playSound checks a block and starts a voice on it, and the
 * card draws the mixed voices through mixerOutput. Detection comes first, since initSoundKit
 * refuses hardware without digitisedCard. kitRunning is set only once the card has started, and
 * the operations on sounds fail while it is false.
 */
#include "sound/sound_kit.h"

#include "machine/machine.h"
#include "sound/sound_header.h"
#include "sound/sound_mixer.h"

namespace sound {

PlayLog playLog{};

SoundSettings soundSettings = {0, 8, kOutputRate, 16, 1};
DetectOverrides detectOverrides = {kKitFindsValue, kKitFindsValue, kKitFindsValue};
SoundHardware soundHardware;
uint16_t statusWord1;
uint16_t statusWord2;

namespace {

// The card pulls the mix on the game thread as virtual time advances.
class MixerOutput : public machine::AudioSource {
  public:
    void render(int16_t* out, size_t count) override { mixSamples(out, count); }
};

MixerOutput mixerOutput;
bool kitRunning = false;

}  // namespace

int16_t detectSoundHardware(const DetectOverrides& overrides, SoundHardware& hardware) {
    hardware = SoundHardware{};
    hardware.port = overrides.port;
    hardware.dmaChannel = overrides.dmaChannel;
    hardware.interruptLine = overrides.interruptLine;
    if (!machine::soundCardPresent()) {
        return 0;
    }
    hardware.digitisedCard = 1;
    return 1;
}

int16_t initSoundKit(const SoundHardware& hardware, const SoundSettings& settings) {
    if (kitRunning || settings.digitised == 0 || hardware.digitisedCard == 0) {
        return 0;
    }
    // The voices are ready before the card is handed the source that reads them.
    resetMixer(settings.voices);
    if (!machine::soundCardStart(settings.rate, &mixerOutput)) {
        return 0;
    }
    kitRunning = true;
    return 1;
}

int16_t querySoundRate(const uint8_t* block, uint16_t& result) {
    if (!kitRunning) {
        return 0;
    }
    const uint16_t check = checkSoundHeader(block, machine::farBlockSize(block));
    // A refused block still returns 1, with the check's code in place of a rate.
    result = check == kHeaderValid ? soundFileRate(block) : check;
    return 1;
}

int16_t playSound(SoundSlot& slot) {
    // Logged before any test, so refused plays count too. The log is a ring: the 257th call
    // overwrites entry 0.
    playLog.slots[playLog.calls++ % kPlayLogSize] = &slot;
    if (!kitRunning) {
        return 0;
    }
    const size_t size = machine::farBlockSize(slot.data);
    const uint16_t check = checkSoundHeader(slot.data, size);
    if (check != kHeaderValid) {
        // Codes 1 and 2 lie below kFirstSoundNumber, so soundStatus reports 0 for them.
        slot.soundNumber = check;
        return 0;
    }
    slot.soundNumber = startVoice(soundSamplesInBlock(slot.data, size), slot.repeatCount,
                                  slot.priority, slot.playAfter);
    // An empty sound still gets a number, so it counts as started.
    return slot.soundNumber != 0 ? 1 : 0;
}

int16_t soundStatus(uint16_t number, uint16_t& statusWord) {
    if (!kitRunning) {
        return 0;
    }
    statusWord = voiceStatus(number);
    return 1;
}

int16_t stopAllSounds() {
    if (!kitRunning) {
        return 0;
    }
    stopAllVoices();
    return 1;
}

void releaseKitTimer() {}

int16_t shutdownSoundKit() {
    if (!kitRunning) {
        return 0;
    }
    // The card takes what is due up to now before it stops.
    machine::soundCardStop();
    // Cleared after the stop, because the card's last samples are mixed from these voices.
    stopAllVoices();
    kitRunning = false;
    return 1;
}

}  // namespace sound
