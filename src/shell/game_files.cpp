/*
 * Names the files the game reads and checks them before play. checkGameFiles goes over the picture
 * list twice: a file that cannot be opened ends the check with false, while a damaged one brings
 * only a warning. Sound files come last and do not affect the result.
 */
#include "shell/game_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

#include "gfx/picture.h"
#include "machine/dos_files.h"
#include "sound/sound_slots.h"

namespace shell {

// The entries must match kPictureFileCount: one too many does not compile, and one too few leaves
// a null pointer that the loops below would use as a name.
const char* const kPictureFiles[kPictureFileCount] = {
    "morva.afg", "vanrel.afg", "bl.dat",      "sty.dat",  "r1i.dat", "r1b.dat", "r5i.dat",
    "r5b.dat",   "srcsht.dat", "srcsht2.dat", "heli.dat", "gy.dat",  "npe.dat",
};

namespace {

// As the loader opens it: a FIFO or a directory in its place is refused
// without waiting on it.
bool readable(const char* fileName) {
    std::string reason;
    std::FILE* file = machine::openRegularFile(fileName, reason);
    if (file != nullptr) {
        std::fclose(file);
    }
    return file != nullptr;
}

}  // namespace

std::vector<std::string> gameDataFileNames() {
    std::vector<std::string> names(std::begin(kPictureFiles), std::end(kPictureFiles));
    for (const sound::SoundSlotEntry& entry : sound::soundSlots) {
        // The search covers the names added so far as well as the pictures, so two slots that
        // share a file add it once.
        if (std::find(names.begin(), names.end(), entry.fileName) == names.end()) {
            names.emplace_back(entry.fileName);
        }
    }
    return names;
}

bool checkGameFiles() {
    std::string missing;
    for (const char* fileName : kPictureFiles) {
        if (!readable(fileName)) {
            // The first name gets no separator: bl.dat and gy.dat missing gives "bl.dat gy.dat".
            missing += missing.empty() ? "" : " ";
            missing += fileName;
        }
    }
    if (!missing.empty()) {
        // With an error code current_path does not throw; if it fails, the message shows an empty
        // path.
        std::error_code ignored;
        const std::string& dataDirectory = machine::dataFilesDirectory();
        std::cerr << "kestrovane: picture files missing or unreadable: " << missing << "\n"
                  << "kestrovane: looked for them in "
                  << (dataDirectory.empty() ? std::filesystem::current_path(ignored).string()
                                            : dataDirectory)
                  << "\n"
                  << "kestrovane: ./play.sh in the source directory makes them and plays "
                     "with them\n";
        return false;
    }
    // The game shows a damaged picture as it decodes; the player learns
    // which file to mend.
    for (const char* fileName : kPictureFiles) {
        if (!gfx::pictureFileIsWhole(fileName)) {
            std::cerr << "warning: picture file " << fileName
                      << " is cut short or damaged; it is shown as decoded\n";
        }
    }
    sound::warnAboutSoundFiles();
    return true;
}

}  // namespace shell
