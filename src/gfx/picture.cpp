#include "gfx/picture.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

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
    // One thread reads each file: no lock a byte.
    return static_cast<uint8_t>(getc_unlocked(file));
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

// A file as the reader takes it in: header, pixel block, palette as read
// (8-bit), how far the reading went, and whether the data was whole.
struct DecodedFile {
    uint8_t header[128];
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kPictureBlockBytes);
    uint8_t palette[768];
    long bytesRead = 0;
    bool whole = false;
    bool readFailed = false;
    int readError = 0;
};

DecodedFile decodeFile(std::FILE* file) {
    DecodedFile decoded;
    for (uint8_t& byte : decoded.header) {
        byte = readByte(file);
    }
    decoded.whole = decodePixels(file, decoded.pixels.data());
    // A file shorter than its palette is already read to its end here, so a
    // failed seek leaves every palette read at end of file.
    std::fseek(file, -kPaletteFileBytes, SEEK_END);
    for (uint8_t& component : decoded.palette) {
        component = readByte(file);
    }
    decoded.readFailed = std::ferror(file) != 0;
    decoded.readError = errno;
    decoded.whole = decoded.whole && !decoded.readFailed;
    decoded.bytesRead = std::ftell(file);
    return decoded;
}

// The start-up check decodes every picture and keeps what it found for the
// file's first load, which then need not decode it again. A file is the same
// while its inode, size and modification time are.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    int64_t modifiedNs;
    bool operator==(const FileIdentity&) const = default;
};

struct CheckedFile {
    FileIdentity identity;
    DecodedFile decoded;
};

std::map<std::string, CheckedFile> checkedFiles;

FileIdentity identityOf(std::FILE* file) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0) {
        return {};
    }
    return {status.st_dev, status.st_ino, status.st_size,
            int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// The decoding the check kept for this very file, handed over once, or a
// fresh one.
DecodedFile decodeForLoad(const char* fileName, std::FILE* file) {
    const auto checked = checkedFiles.find(fileName);
    if (checked == checkedFiles.end()) {
        return decodeFile(file);
    }
    CheckedFile kept = std::move(checked->second);
    checkedFiles.erase(checked);
    return kept.identity == identityOf(file) ? std::move(kept.decoded) : decodeFile(file);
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
    const DecodedFile decoded = decodeForLoad(fileName, file);
    std::fclose(file);
    // A short file is read to its end as the decoder expects; a file that
    // cannot be read at all (a disk error) is as bad as none.
    if (decoded.readFailed) {
        brokenInstallation("read", fileName, std::strerror(decoded.readError));
    }
    std::memcpy(picture.header, decoded.header, sizeof picture.header);
    if (picture.pixels != nullptr) {
        std::memcpy(picture.pixels, decoded.pixels.data(), kPictureBlockBytes);
    }
    for (size_t i = 0; i < sizeof picture.palette; ++i) {
        picture.palette[i] = static_cast<uint8_t>(decoded.palette[i] >> 2);
    }
    const long bytesRead = decoded.bytesRead;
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
    CheckedFile checked{identityOf(file), decodeFile(file)};
    std::fclose(file);
    const bool whole = checked.decoded.whole;
    // One that failed to read is read afresh when it is loaded.
    if (!checked.decoded.readFailed) {
        checkedFiles.insert_or_assign(fileName, std::move(checked));
    }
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
