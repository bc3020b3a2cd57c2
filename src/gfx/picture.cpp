#include "gfx/picture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "gfx/video.h"
#include "machine/console.h"
#include "machine/dos_files.h"
#include "machine/machine.h"

namespace gfx {

Picture workPicture{};
Picture sheetPicture{};

namespace {

constexpr long kPaletteFileBytes = 768;
constexpr int kRunCode = 192;  // a byte with its top two bits set starts a run
constexpr uint8_t kPaletteMarker = 12;

// The stream's end-of-file value (-1) is kept as its low byte, 255: the
// decoder reads bytes, and a short file decodes as runs of colour 255.
uint8_t readByte(std::FILE* file) {
    return static_cast<uint8_t>(std::getc(file));
}

// Stores `count` copies of `value` from `index` on, keeping every write inside
// the block; the part of a run past its end is dropped.
void storeRun(uint8_t* pixels, int32_t index, int32_t count, uint8_t value) {
    if (pixels == nullptr || index >= static_cast<int32_t>(kPictureBlockBytes)) {
        return;
    }
    const int32_t room = static_cast<int32_t>(kPictureBlockBytes) - index;
    std::memset(pixels + index, value, static_cast<size_t>(count < room ? count : room));
}

// True when the data was whole: the last code read was the palette marker,
// just past the 64,000 pixels. Data that runs out decodes as runs, so it
// never ends on the marker.
bool decodePixels(std::FILE* file, uint8_t* pixels) {
    int32_t count = 0;
    bool endsOnMarker = false;
    while (count <= static_cast<int32_t>(kPicturePixels)) {
        const uint8_t code = readByte(file);
        if (code >= kRunCode) {
            const int32_t length = code - kRunCode;
            const uint8_t value = readByte(file);
            storeRun(pixels, count, length, value);
            count += length;
            endsOnMarker = false;
        } else {
            storeRun(pixels, count, 1, code);
            endsOnMarker = count == static_cast<int32_t>(kPicturePixels) && code == kPaletteMarker;
            count += 1;
        }
    }
    return endsOnMarker;
}

// Every picture ships with the game: one that cannot be had is a broken
// installation, which ends the run.
[[noreturn]] void brokenInstallation(const char* what, const char* fileName,
                                     const std::string& reason) {
    std::cerr << "kestrovane: cannot " << what << " picture file \"" << fileName << "\": " << reason
              << '\n';
    throw machine::RunEnded{2};
}

}  // namespace

void allocPicture(Picture& picture) {
    picture.pixels = static_cast<uint8_t*>(machine::farAlloc(kPictureBlockBytes));
    if (picture.pixels == nullptr) {
        machine::consoleStandardWrite("\ncouldn't allocate screen buffer");
    }
}

void loadPicture(const char* fileName, Picture& picture, int16_t sendPalette) {
    std::string reason;
    std::FILE* file = machine::openRegularFile(fileName, reason);
    if (file == nullptr) {
        brokenInstallation("open", fileName, reason);
    }
    for (uint8_t& byte : picture.header) {
        byte = readByte(file);
    }
    decodePixels(file, picture.pixels);
    // A file shorter than its palette is already read to its end here, so a
    // failed seek leaves every palette read at end of file.
    std::fseek(file, -kPaletteFileBytes, SEEK_END);
    for (uint8_t& component : picture.palette) {
        component = static_cast<uint8_t>(readByte(file) >> 2);
    }
    // A short file is read to its end as the decoder expects; a file that
    // cannot be read at all (a disk error) is as bad as none.
    if (std::ferror(file)) {
        const std::string error = std::strerror(errno);
        std::fclose(file);
        brokenInstallation("read", fileName, error);
    }
    const long bytesRead = std::ftell(file);
    std::fclose(file);
    machine::chargeFileRead(bytesRead > 0 ? static_cast<size_t>(bytesRead) : 0);
    machine::chargePictureDecode(kPicturePixels);
    if (sendPalette != 0) {
        for (int entry = 0; entry < 256; ++entry) {
            setPaletteEntry(static_cast<uint8_t>(entry), &picture.palette[3 * entry]);
        }
    }
}

bool pictureFileIsWhole(const char* fileName) {
    std::string reason;
    std::FILE* file = machine::openRegularFile(fileName, reason);
    if (file == nullptr) {
        return false;
    }
    const bool whole = std::fseek(file, sizeof Picture::header, SEEK_SET) == 0 &&
                       decodePixels(file, nullptr) && !std::ferror(file);
    std::fclose(file);
    return whole;
}

void showPicture(const Picture& picture) {
    if (picture.pixels != nullptr) {
        std::memcpy(screen(), picture.pixels, kPicturePixels);
    }
}

void loadAndShowPicture(const char* fileName) {
    allocPicture(workPicture);
    loadPicture(fileName, workPicture, 1);
    showPicture(workPicture);
}

void freePicture(Picture& picture) {
    if (picture.pixels != nullptr) {
        machine::farFree(picture.pixels);
        picture.pixels = nullptr;
    }
}

}  // namespace gfx
