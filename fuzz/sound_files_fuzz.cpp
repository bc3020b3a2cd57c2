// Any bytes as the twelve sound files, at any length up to past the 16-bit
// limit, with nothing, a directory or a FIFO in one file's place: checking
// and loading must refuse or load each file within its block, and playing
// every slot must stay inside the blocks and give all their memory back.
//
// Input: one byte naming the odd file (low four bits: its place among the
// distinct file names) and what stands there (bits 4-5), three bytes of file
// length (least significant first, taken modulo 70,001), then the content
// of every file, cut or padded with zeros to that length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "sound/sound_kit.h"
#include "sound/sound_mixer.h"
#include "sound/sound_slots.h"

namespace {

constexpr size_t kLongestFile = 70000;
constexpr size_t kRenderSamples = 2048;

std::optional<host::HeadlessHost> headless;
std::vector<std::string> fileNames;
size_t memoryBefore = 0;

// A fresh machine and kit for each input: loading takes virtual time, and
// the host keeps every sample the card plays in it.
void startMachine() {
    if (headless) {
        sound::shutdownSoundKit();
    }
    headless.emplace();
    machine::powerOn(*headless, {12, 0, 0, 0});
    sound::detectSoundHardware(sound::detectOverrides, sound::soundHardware);
    sound::initSoundKit(sound::soundHardware, sound::soundSettings);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfiles::runInScratchDirectory("sound_files_fuzz");
    std::set<std::string> seen;
    for (const sound::SoundSlotEntry& entry : sound::soundSlots) {
        if (seen.insert(entry.fileName).second) {
            fileNames.push_back(entry.fileName);
        }
    }
    memoryBefore = machine::farMemoryInUse();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    const size_t oddFile = data[0] & 0x0F;
    const auto oddKind = static_cast<fuzzfiles::Kind>(data[0] >> 4 & 3);
    const size_t length = (data[1] | data[2] << 8 | data[3] << 16) % (kLongestFile + 1);
    for (size_t i = 0; i < fileNames.size(); ++i) {
        fuzzfiles::place(fileNames[i].c_str(), i == oddFile ? oddKind : fuzzfiles::Kind::regular,
                         data + 4, size - 4, length);
    }

    startMachine();
    sound::warnAboutSoundFiles();
    sound::loadSoundFiles();
    sound::fillSoundSlots();
    for (const sound::SoundSlotEntry& entry : sound::soundSlots) {
        sound::playSound(*entry.slot);
    }
    std::vector<int16_t> out(kRenderSamples);
    sound::mixSamples(out.data(), out.size());
    sound::stopAllSounds();
    sound::releaseSoundFiles();
    if (machine::farMemoryInUse() != memoryBefore) {
        std::abort();  // a block was lost or freed twice
    }
    return 0;
}
