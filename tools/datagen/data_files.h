#pragma once

#include <cstdint>
#include <vector>

#include "image.h"
#include "sheets.h"

// Every file the game reads, with the procedure that makes it.
namespace datagen {

struct PictureFile {
    const char* name;
    Image (*make)();
};

struct SheetFile {
    const char* name;
    Image (*make)();
    CellGrid grid;
    int columns;  // cells in use across
    int rows;     // and down
};

struct SoundFile {
    const char* name;
    std::vector<int8_t> (*make)();
};

const std::vector<PictureFile>& pictureFiles();
const std::vector<SheetFile>& sheetFiles();
const std::vector<SoundFile>& soundFiles();

}  // namespace datagen
