#include "shell/game_files.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "gfx/picture.h"
#include "machine/dos_files.h"
#include "sound/sound_slots.h"

namespace shell {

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

bool checkGameFiles() {
    std::string missing;
    for (const char* fileName : kPictureFiles) {
        if (!readable(fileName)) {
            missing += missing.empty() ? "" : " ";
            missing += fileName;
        }
    }
    if (!missing.empty()) {
        std::error_code ignored;
        std::cerr << "kestrovane: picture files missing or unreadable: " << missing << "\n"
                  << "kestrovane: looked for them in "
                  << std::filesystem::current_path(ignored).string() << "\n"
                  << "kestrovane: ./play.sh in the source directory makes them and starts the "
                     "game where they are\n";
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
