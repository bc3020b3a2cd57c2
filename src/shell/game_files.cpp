#include "shell/game_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "sound/sound_slots.h"

namespace shell {

const char* const kPictureFiles[kPictureFileCount] = {
    "morva.afg", "vanrel.afg", "bl.dat",      "sty.dat",  "r1i.dat", "r1b.dat", "r5i.dat",
    "r5b.dat",   "srcsht.dat", "srcsht2.dat", "heli.dat", "gy.dat",  "npe.dat",
};

namespace {

bool readable(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return false;
    }
    struct stat status {};
    const bool regular = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
    std::fclose(file);
    return regular;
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
    sound::warnAboutSoundFiles();
    return true;
}

}  // namespace shell
