#include "sound/sound_slots.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "machine/machine.h"

namespace sound {

SoundSlot antiSound1;
SoundSlot antiSound2;
SoundSlot antiSound3;
SoundSlot menSound;
SoundSlot napeSound;
SoundSlot ricSound;
SoundSlot aghSound;
SoundSlot heliSound;
SoundSlot heli2Sound;
SoundSlot lifeSound;
SoundSlot plnSound;
SoundSlot plneSound;

const SoundSlotEntry soundSlots[kSoundSlotCount] = {
    {"anti.dwd", &antiSound1, 1, 5},  {"anti.dwd", &antiSound2, 1, 6},
    {"anti.dwd", &antiSound3, 1, 7},  {"men.dwd", &menSound, 1, 8},
    {"nape.dwd", &napeSound, 1, 7},   {"ric.dwd", &ricSound, 1, 4},
    {"agh.dwd", &aghSound, 1, 9},     {"heli.dwd", &heliSound, 1, 3},
    {"heli2.dwd", &heli2Sound, 1, 2}, {"life.dwd", &lifeSound, 1, 9},
    {"pln.dwd", &plnSound, 1, 3},     {"plne.dwd", &plneSound, 1, 3},
};

namespace {

uint8_t* soundBlocks[kSoundSlotCount];

// Indexes into soundSlots, in the order the blocks are given back.
constexpr size_t kReleaseOrder[kSoundSlotCount] = {11, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

void warnNotLoaded(const char* fileName, const char* reason) {
    std::cerr << "warning: sound file " << fileName << " not loaded (" << reason
              << "); it plays as silence\n";
}

// Why an open sound file cannot be loaded, or null with its length in
// `size`. A block's size is a 16-bit count: a longer file would load cut
// short, so it is refused rather than played in part.
const char* measureSoundFile(std::FILE* file, uint16_t& size) {
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        return "not a regular file";
    }
    long end = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        end = std::ftell(file);
    }
    size = static_cast<uint16_t>(end);
    if (end < 0) {
        return "cannot find its length";
    }
    if (end > 0xFFFF) {
        return "65,536 bytes or longer";
    }
    return size == 0 ? "empty" : nullptr;
}

// The block of one file, or null. What is wrong with the file itself has
// been said before the game began; only a failure of the load is said here.
uint8_t* readSoundFile(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    uint16_t size = 0;
    uint8_t* block = nullptr;
    const char* failure = nullptr;
    if (measureSoundFile(file, size) == nullptr) {
        block = static_cast<uint8_t*>(machine::farAlloc(size));
        if (block == nullptr) {
            failure = "not enough memory";
        } else if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(block, size, 1, file) != 1) {
            failure = "read failed";
            machine::farFree(block);
            block = nullptr;
        }
    }
    std::fclose(file);
    machine::chargeFileRead(block != nullptr ? size : 0);
    if (failure != nullptr) {
        warnNotLoaded(fileName, failure);
    }
    return block;
}

}  // namespace

void warnAboutSoundFiles() {
    for (size_t i = 0; i < kSoundSlotCount; ++i) {
        const char* fileName = soundSlots[i].fileName;
        if (i > 0 && std::strcmp(fileName, soundSlots[i - 1].fileName) == 0) {
            continue;  // the second and third "anti.dwd"
        }
        std::FILE* file = std::fopen(fileName, "rb");
        if (file == nullptr) {
            warnNotLoaded(fileName, std::strerror(errno));
            continue;
        }
        uint16_t size = 0;
        const char* problem = measureSoundFile(file, size);
        std::fclose(file);
        if (problem != nullptr) {
            warnNotLoaded(fileName, problem);
        }
    }
}

void loadSoundFiles() {
    for (size_t i = 0; i < kSoundSlotCount; ++i) {
        soundBlocks[i] = readSoundFile(soundSlots[i].fileName);
    }
}

void fillSoundSlots() {
    for (size_t i = 0; i < kSoundSlotCount; ++i) {
        SoundSlot& slot = *soundSlots[i].slot;
        slot.data = soundBlocks[i];
        slot.repeatCount = soundSlots[i].repeatCount;
        slot.priority = soundSlots[i].priority;
    }
    querySoundRate(antiSound1.data, soundSettings.rate);
}

void releaseSoundFiles() {
    for (size_t i : kReleaseOrder) {
        machine::farFree(soundBlocks[i]);
        soundBlocks[i] = nullptr;
        soundSlots[i].slot->data = nullptr;
    }
}

}  // namespace sound
