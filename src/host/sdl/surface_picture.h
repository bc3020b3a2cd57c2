// The processor's way to the window: the sharp picture drawn straight into
// the window system's own image of the window, and of each frame only the
// rows that changed drawn and sent. For displays that rasterize on the
// processor anyway, where a renderer's texture copy and clear only add work.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "host/desktop/picture_layout.h"
#include "host/desktop/sharp_scaler.h"

namespace host {

class SurfacePicture {
  public:
    // Whether the window's surface takes our 0xFFRRGGBB pixels as they are.
    static bool suits(SDL_Window* window);

    // The frame through the palette; rows the last call drew alike are left.
    void showFrame(SDL_Window* window, const uint8_t* pixels, const uint32_t* palette);
    // The 640 x 400 text screen blown up by a whole factor, and `note`
    // (`noteWidth` x one text row, none when 0 wide) beneath it.
    void showText(SDL_Window* window, const uint32_t* argb, const uint32_t* note, int noteWidth);
    // After an exposure or a resize: the bars and the picture drawn anew.
    void invalidate() { whole_ = true; }

  private:
    // The surface, with the picture's place fitted to its size; null if gone.
    SDL_Surface* fit(SDL_Window* window);

    PixelRect place_{0, 0, 0, 0};
    SharpScale scale_;
    std::vector<uint8_t> lastPixels_;
    uint32_t lastPalette_[256] = {};
    std::vector<uint8_t> rowsChanged_;
    std::vector<SDL_Rect> spans_;
    bool whole_ = true;
};

}  // namespace host
