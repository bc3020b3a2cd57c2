// The game's twelve sounds: their slots, the files they come from, and the
// loading, filling and release of their blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/sound_kit.h"

namespace sound {

extern SoundSlot antiSound1;
extern SoundSlot antiSound2;
extern SoundSlot antiSound3;
extern SoundSlot menSound;
extern SoundSlot napeSound;
extern SoundSlot ricSound;
extern SoundSlot aghSound;
extern SoundSlot heliSound;
extern SoundSlot heli2Sound;
extern SoundSlot lifeSound;
extern SoundSlot plnSound;
extern SoundSlot plneSound;

struct SoundSlotEntry {
    const char* fileName;
    SoundSlot* slot;
    uint16_t repeatCount;
    uint16_t priority;
};

// In load order. "anti.dwd" comes three times, into three blocks, so that
// three shots can sound at once.
constexpr size_t kSoundSlotCount = 12;
extern const SoundSlotEntry soundSlots[kSoundSlotCount];

// One warning line on the error stream for each sound file that cannot be
// loaded (missing, not a regular file, empty, 65,536 bytes or longer) or
// whose content is damaged (a header that fails the kit's check, samples
// that end before the header says), said before the game takes the terminal.
void warnAboutSoundFiles();
// Reads each file whole into its own far block. A file that cannot be loaded
// gets no block: its slot plays as silence and the game goes on; one whose
// header fails the check keeps its block, which the kit refuses to play.
// Only a load that fails (no memory, a read error) is warned about here.
void loadSoundFiles();
// Hands the blocks, repeat counts and priorities to the slots, then asks the
// kit for antiSound1's recorded rate into soundSettings.
void fillSoundSlots();
// Releases the blocks; the kit must have been stopped first.
void releaseSoundFiles();

}  // namespace sound
