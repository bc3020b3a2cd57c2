// The sound kit the game calls: card detection, start and shutdown, and the
// playing and querying of digitised sounds held whole in far blocks. Every
// operation but releaseKitTimer returns 1 on success and 0 on failure; with
// no card, or before the kit has started, each one fails without effect.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sound {

// The play record of one sound. `data` must be the start of a far block
// holding the whole sound file (or null); the kit never reads past the block.
struct SoundSlot {
    uint8_t* data;
    uint16_t repeatCount;  // plays back to back; 0 = until stopped
    uint16_t priority;     // larger ranks higher
    uint16_t playAfter;    // 0, or the number of a playing sound to start after
    uint16_t soundNumber;  // written by playSound: 11 and up, or 0, 1, 2 for none
    uint8_t reserved[20];
};
// 32 bytes with 4-byte far pointers; only the pointer grows here.
static_assert(offsetof(SoundSlot, repeatCount) == sizeof(uint8_t*));
static_assert(offsetof(SoundSlot, reserved) == sizeof(uint8_t*) + 4 * sizeof(uint16_t));
static_assert(sizeof(SoundSlot::reserved) == 20);
static_assert(sizeof(void*) != 4 || sizeof(SoundSlot) == 32);

struct SoundSettings {
    uint16_t music;      // non-zero would ask for music, which this kit does not have
    uint16_t digitised;  // non-zero starts the digitised sound
    uint16_t rate;       // output samples per second
    uint16_t voices;     // sounds kept playing at once; raised to at least 16
    uint16_t unused;
};
static_assert(sizeof(SoundSettings) == 10);

// -1 in a field leaves the value to the kit.
struct DetectOverrides {
    int16_t port;
    int16_t dmaChannel;
    int16_t interruptLine;
};
static_assert(sizeof(DetectOverrides) == 6);
constexpr int16_t kKitFindsValue = -1;

// Filled by detection, read by initSoundKit. The emulated card needs no port,
// channel or line; the overrides are only recorded.
struct SoundHardware {
    uint16_t digitisedCard;  // 1 when a card for digitised sound was found
    int16_t port;
    int16_t dmaChannel;
    int16_t interruptLine;
    uint8_t reserved[42];
};
static_assert(sizeof(SoundHardware) == 50);

constexpr uint16_t kOutputRate = 10989;

extern SoundSettings soundSettings;
extern DetectOverrides detectOverrides;
extern SoundHardware soundHardware;
// Receive soundStatus answers: the first for antiSound1, heliSound and
// plnSound, the second for antiSound2, heli2Sound and plneSound.
extern uint16_t statusWord1;
extern uint16_t statusWord2;

// Every playSound call, played or not, for observers of a run: the slots of
// the last kPlayLogSize calls and how many calls there have been.
constexpr size_t kPlayLogSize = 256;
struct PlayLog {
    const SoundSlot* slots[kPlayLogSize];
    uint64_t calls;
};
extern PlayLog playLog;

int16_t detectSoundHardware(const DetectOverrides& overrides, SoundHardware& hardware);
// Starts the digitised sound at the settings' rate; fails when the kit is
// already running, no card was detected or the settings ask for no sound.
int16_t initSoundKit(const SoundHardware& hardware, const SoundSettings& settings);
// Stores the block's recorded rate, or 1 (not a sound file), or 2 (wrong
// version). The kit's own output rate stays as started.
int16_t querySoundRate(const uint8_t* block, uint16_t& result);
// Starts a new playing of the slot's sound (1), or writes 0, 1 or 2 into
// `soundNumber` when it starts nothing (0).
int16_t playSound(SoundSlot& slot);
// Bit 0: playing; bit 1: waiting to start after another sound.
int16_t soundStatus(uint16_t number, uint16_t& statusWord);
int16_t stopAllSounds();
// This kit never takes the timer over, so there is nothing to give back.
void releaseKitTimer();
int16_t shutdownSoundKit();

}  // namespace sound
