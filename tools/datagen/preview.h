#pragma once

#include <string>

#include "data_files.h"
#include "image.h"

// PNG views of the data for people to look at; the game never reads them.
namespace datagen {

bool writePicturePreview(const std::string& path, const Image& image);

// The sheet's cells in use, magnified, with the cell grid drawn, shown four
// times: over the sky and over the ground of each round's background.
bool writeSheetPreview(const std::string& path, const Image& sheet, const SheetFile& file,
                       const Image& round1Background, const Image& round5Background);

}  // namespace datagen
