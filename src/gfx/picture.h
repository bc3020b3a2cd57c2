// 320 x 200 picture files: the record they are read into, the reader, and
// showing and releasing a picture.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx {

constexpr size_t kPicturePixels = 64000;
// The pixels and one spare byte, into which a well-formed file's palette
// marker is decoded.
constexpr size_t kPictureBlockBytes = kPicturePixels + 1;

struct Picture {
    uint8_t header[128];   // the file's first 128 bytes, as read
    uint8_t palette[768];  // 256 x (red, green, blue), 6-bit values
    uint8_t* pixels;       // kPictureBlockBytes, or null when not allocated
};

extern Picture workPicture;   // full-screen pictures
extern Picture sheetPicture;  // sprite sheets

// On failure prints "\ncouldn't allocate screen buffer" on the standard
// output and leaves `pixels` null.
void allocPicture(Picture& picture);

// A file that cannot be opened, or is not a regular file, ends the run with
// status 2. Damaged data is decoded all the same. A record without a pixel
// block still gets the header and the palette.
void loadPicture(const char* fileName, Picture& picture, int16_t sendPalette);

// Whether the file's data is what a well-formed file holds: 64,000 pixels,
// then the palette marker. Charges no time; false for a file that cannot be
// read. What it decoded serves the file's next load, while the file is the
// same.
bool pictureFileIsWhole(const char* fileName);

// The 64,000 pixels to the screen; the palette is not touched. Nothing
// happens for a record without a pixel block.
void showPicture(const Picture& picture);

// Releases the pixel block and clears the pointer, so the record is safely
// empty until the next allocPicture.
void freePicture(Picture& picture);

// A full-screen picture: allocated in workPicture, loaded with its palette
// sent and shown. The caller frees the block when it is done with it.
void loadAndShowPicture(const char* fileName);

}  // namespace gfx
