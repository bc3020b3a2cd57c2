// Where the 320 x 200 frame goes in the window: shown at 4:3 like the
// non-square pixels of a VGA monitor, first blown up by whole factors with
// hard edges, then smoothly scaled the small rest of the way.
#pragma once

#include "host/common/frame_pixels.h"

namespace host {

struct PixelSize {
    int width;
    int height;
};

struct PixelRect {
    int x;
    int y;
    int width;
    int height;
};

// 320k x 240k for the largest whole k that takes at most 85% of the usable
// desktop in each direction; k is at least 1.
PixelSize defaultWindowSize(int usableWidth, int usableHeight);

// The largest 4:3 rectangle centred in the output, black bars around it.
PixelRect letterbox(int outputWidth, int outputHeight);

// `source` blown up by the largest whole factor that fits the output, centred
// with a border around it; shrunk to fit, in its own shape, in an output too
// small for it.
PixelRect wholeFactorFit(int outputWidth, int outputHeight, PixelSize source);

// A line of `noteWidth` x `noteHeight` pixels at the factor `screen` (from
// wholeFactorFit) was blown up by, centred in the border below it, or over
// the foot of an output with no border to spare.
PixelRect noteBeneath(const PixelRect& screen, PixelSize source, int outputWidth, int outputHeight,
                      PixelSize note);

// The smallest whole factors that blow the frame (or another `source`) up to
// at least the picture size, so that the smooth scale only ever shrinks a
// little; capped so the texture stays of a size every renderer takes.
PixelSize prescaleFactors(int pictureWidth, int pictureHeight,
                          PixelSize source = {kFrameWidth, kFrameHeight});

}  // namespace host
