/*
 * Draws a palette frame or an ARGB text screen into the surface SDL keeps for the window and sends
 * it to the screen. showFrame and showText both begin with fit, which fetches the surface and
 * settles where the picture goes. showFrame then compares the frame with the copy kept from the
 * last call and draws and sends just the rows that differ. The flag whole_ joins these steps:
 * while it is set, fit blackens the surface and showFrame draws every row and sends the whole
 * window.
 */
#include "host/sdl/surface_picture.h"

#include <cstring>

#include "host/common/frame_pixels.h"
#include "host/common/text_screen.h"

namespace host {

namespace {

constexpr size_t kFrameBytes = size_t{kFrameWidth} * kFrameHeight;

// Marks the frame rows that differ from the last frame drawn; all of them
// when the palette changed.
void markChangedRows(const uint8_t* pixels, const uint32_t* palette, const uint8_t* lastPixels,
                     const uint32_t* lastPalette, uint8_t* changed) {
    // A pixel is an index, so equal bytes look different under another palette; comparing rows
    // alone would miss that.
    const bool allChanged = std::memcmp(palette, lastPalette, 256 * sizeof(uint32_t)) != 0;
    for (int y = 0; y < kFrameHeight; ++y) {
        const size_t at = static_cast<size_t>(y) * kFrameWidth;
        changed[y] = allChanged || std::memcmp(pixels + at, lastPixels + at, kFrameWidth) != 0;
    }
}

// SDL wraps `argb` without copying it, so the pixels must stay in place until the blit is done.
// The cast only satisfies SDL's signature: a blit reads its source.
void blitScaled(const uint32_t* argb, PixelSize size, SDL_Surface* surface,
                const PixelRect& place) {
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), size.width, size.height, 32,
                                           size.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (source != nullptr) {
        SDL_Rect target{place.x, place.y, place.width, place.height};
        SDL_BlitScaled(source, nullptr, surface, &target);
        SDL_FreeSurface(source);
    }
}

}  // namespace

bool SurfacePicture::suits(SDL_Window* window) {
    // Straight into the window system's image, not through a renderer that
    // SDL would otherwise make for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        return false;
    }
    const SDL_PixelFormat* format = surface->format;
    // The alpha mask is not compared, so a format whose top byte is unused passes too.
    return format->BytesPerPixel == 4 && format->Rmask == 0xFF0000u && format->Gmask == 0xFF00u &&
           format->Bmask == 0xFFu;
}

SDL_Surface* SurfacePicture::fit(SDL_Window* window) {
    // The surface belongs to SDL and a resize makes it invalid, so it is fetched anew for each
    // call and not kept or freed here.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        return nullptr;
    }
    const PixelRect place = letterbox(surface->w, surface->h);
    if (place.x != place_.x || place.y != place_.y || place.width != place_.width ||
        place.height != place_.height) {
        place_ = place;
        // showFrame looks up scale_.rows by picture row, so the scale has to follow the place's
        // size.
        scale_ = sharpScaleFor({place.width, place.height});
        whole_ = true;
    }
    if (whole_) {
        SDL_FillRect(surface, nullptr, 0);
    }
    return surface;
}

void SurfacePicture::showFrame(SDL_Window* window, const uint8_t* pixels, const uint32_t* palette) {
    SDL_Surface* surface = fit(window);
    if (surface == nullptr || place_.width <= 0 || place_.height <= 0) {
        return;
    }
    if (whole_ || lastPixels_.empty()) {
        rowsChanged_.assign(kFrameHeight, 1);
    } else {
        rowsChanged_.resize(kFrameHeight);
        markChangedRows(pixels, palette, lastPixels_.data(), lastPalette_, rowsChanged_.data());
    }
    // Copied only after the comparison above, which still needs the previous frame.
    lastPixels_.assign(pixels, pixels + kFrameBytes);
    std::memcpy(lastPalette_, palette, sizeof lastPalette_);

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    // The pitch is in bytes and may exceed the width times 4. With a place at 40, 10 and a pitch
    // of 2560, the picture starts at byte 10 * 2560 + 40 * 4 = 25760.
    uint8_t* origin = static_cast<uint8_t*>(surface->pixels) +
                      static_cast<size_t>(place_.y) * surface->pitch + place_.x * 4;
    drawSharpRows(scale_, pixels, palette, origin, surface->pitch, rowsChanged_.data());
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (whole_) {
        // The bars were blackened too, so the rows alone would not do. An early return above
        // leaves the flag set for the next call.
        whole_ = false;
        SDL_UpdateWindowSurface(window);
        return;
    }
    // The picture rows drawn, as runs of whole rows.
    spans_.clear();
    for (int y = 0; y < place_.height; ++y) {
        if (!pictureRowChanged(scale_.rows[static_cast<size_t>(y)], rowsChanged_.data())) {
            continue;
        }
        // With place_.y 20 and rows 0, 1, 2 and 5 changed, this gives two spans: y 20 with height
        // 3, and y 25 with height 1.
        if (!spans_.empty() && spans_.back().y + spans_.back().h == place_.y + y) {
            ++spans_.back().h;
        } else {
            spans_.push_back({place_.x, place_.y + y, place_.width, 1});
        }
    }
    if (!spans_.empty()) {
        SDL_UpdateWindowSurfaceRects(window, spans_.data(), static_cast<int>(spans_.size()));
    }
}

void SurfacePicture::showText(SDL_Window* window, const uint32_t* argb, const uint32_t* note,
                              int noteWidth) {
    SDL_Surface* surface = fit(window);
    if (surface == nullptr || place_.width <= 0 || place_.height <= 0) {
        return;
    }
    // The text's border is not the frame's.
    SDL_FillRect(surface, nullptr, 0);
    const PixelSize screenSize{kTextScreenWidth, kTextScreenHeight};
    const PixelRect screen = wholeFactorFit(surface->w, surface->h, screenSize);
    blitScaled(argb, screenSize, surface, screen);
    if (noteWidth > 0) {
        const PixelSize noteSize{noteWidth, kCellHeight};
        blitScaled(note, noteSize, surface,
                   noteBeneath(screen, screenSize, surface->w, surface->h, noteSize));
    }
    SDL_UpdateWindowSurface(window);
    // The next frame is drawn whole over the text.
    whole_ = true;
}

}  // namespace host
