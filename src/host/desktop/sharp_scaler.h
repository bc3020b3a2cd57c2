// The sharp look drawn by the processor: the frame blown up by whole factors
// with hard edges, then smoothly scaled the small rest of the way to the
// picture size, pixel for pixel what the two GPU passes draw. For renderers
// that rasterize on the processor anyway, where one pass of our own costs far
// less than two of theirs.
#pragma once

#include <cstdint>
#include <vector>

#include "host/desktop/picture_layout.h"

namespace host {

// Where one picture column (or row) takes its colour from: a blend of two
// neighbouring frame columns, `weight` 256ths of the way from `first` to
// `second`; 0 when the picture pixel lies wholly inside one blown-up pixel.
struct ScaleTap {
    uint16_t first;
    uint16_t second;
    uint16_t weight;
};

struct SharpScale {
    PixelSize picture{0, 0};
    std::vector<ScaleTap> columns;
    std::vector<ScaleTap> rows;
    // Two frame rows scaled to the picture width, kept between frames.
    std::vector<uint32_t> upper;
    std::vector<uint32_t> lower;
};

// The taps that map `frameSize` pixels onto `pictureSize` through the whole
// factor `factor`, sampled at pixel centres as a linear texture filter does.
std::vector<ScaleTap> sharpTaps(int frameSize, int pictureSize, int factor);

// The taps for a picture of `picture` pixels, at the factors prescaleFactors gives.
SharpScale sharpScaleFor(PixelSize picture);

// Draws the 320 x 200 frame through the palette (0xFFRRGGBB) into `out`,
// picture.height rows of picture.width pixels, `pitch` bytes apart.
void drawSharp(SharpScale& scale, const uint8_t* pixels, const uint32_t* palette, uint8_t* out,
               int pitch);

// Whether picture row `tap` takes any colour from a frame row marked in
// `frameRowsChanged` (one flag a frame row).
bool pictureRowChanged(const ScaleTap& tap, const uint8_t* frameRowsChanged);

// As drawSharp, but only the picture rows that pictureRowChanged names; the
// others in `out` are left as they are.
void drawSharpRows(SharpScale& scale, const uint8_t* pixels, const uint32_t* palette, uint8_t* out,
                   int pitch, const uint8_t* frameRowsChanged);

}  // namespace host
