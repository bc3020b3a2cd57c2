#include "sound/sound_slots.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "machine/dos_files.h"
#include "machine/machine.h"
#include "sound/sound_header.h"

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

void warn(const char* fileName, const std::string& problem,
          const char* outcome = "it plays as silence") {
    std::cerr << "warning: sound file " << fileName << ' ' << problem << "; " << outcome << '\n';
}

void warnNotLoaded(const char* fileName, const std::string& reason) {
    warn(fileName, "not loaded (" + reason + ")");
}

// Why an open sound file cannot be loaded, or null with its length in
// `size`. A block's size is a 16-bit count: a longer file would load cut
// short, so it is refused rather than played in part.
const char* measureSoundFile(std::FILE* file, uint16_t& size) {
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

// A file's whole content into `block`, which holds `size` bytes.
bool readWhole(std::FILE* file, uint8_t* block, uint16_t size) {
    return std::fseek(file, 0, SEEK_SET) == 0 && std::fread(block, size, 1, file) == 1;
}

// What is wrong with a file that loads: the kit refuses a block that fails
// its check at every play, and plays of a cut one what it holds.
void warnAboutContent(const char* fileName, std::FILE* file, uint16_t size) {
    std::vector<uint8_t> bytes(size);
    if (!readWhole(file, bytes.data(), size)) {
        warnNotLoaded(fileName, "read failed");
        return;
    }
    const uint16_t check = checkSoundHeader(bytes.data(), size);
    if (check != kHeaderValid) {
        warn(fileName, check == kWrongVersion ? "has a header of another version"
                                              : "is not a sound file (its header is wrong)");
    } else if (soundSamplesInBlock(bytes.data(), size).length < soundFileLength(bytes.data())) {
        warn(fileName, "is cut short", "only the samples it holds play");
    }
}

// The block of one file, or null. What is wrong with the file itself has
// been said before the game began; only a failure of the load is said here.
uint8_t* readSoundFile(const char* fileName) {
    std::string reason;
    std::FILE* file = machine::openRegularFile(fileName, reason);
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
        } else if (!readWhole(file, block, size)) {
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
        std::string reason;
        std::FILE* file = machine::openRegularFile(fileName, reason);
        if (file == nullptr) {
            warnNotLoaded(fileName, reason);
            continue;
        }
        uint16_t size = 0;
        if (const char* problem = measureSoundFile(file, size)) {
            warnNotLoaded(fileName, problem);
        } else {
            warnAboutContent(fileName, file, size);
        }
        std::fclose(file);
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
