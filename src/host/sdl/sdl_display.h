// The game's window: the 320 x 200 frame at 4:3, sharp, letterboxed, in a
// resizable window or on the whole desktop.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/common/frame_pixels.h"
#include "host/desktop/picture_layout.h"
#include "host/desktop/window_place.h"
#include "host/sdl/present_path.h"
#include "host/sdl/surface_picture.h"

namespace host {

class SdlDisplay {
  public:
    // Null, with SDL's reason on standard error, when no window can be made.
    static std::unique_ptr<SdlDisplay> open(const WindowStart& start = {});
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void show(const uint8_t* pixels, const uint8_t* dac);
    // The text console's 640 x 400 picture, shown in place of the frame
    // until the next frame, blown up by a whole factor; `note`, if any, in
    // the border beneath it.
    void showText(const uint32_t* argb, const std::string& note = "");
    // The last frame again, after the window was uncovered or resized.
    void redraw();
    void toggleFullscreen();
    // Where the window is now; its size and place in a window while it
    // fills the screen.
    WindowPlace place() const;
    // The size of the frame's 4:3 picture in the window now.
    PixelSize pictureSize() const;
    void setTitle(const std::string& title);
    PresentPath path() const { return path_; }

  private:
    SdlDisplay() = default;
    bool create(const WindowStart& start);
    bool createRenderer();
    bool createTextures();
    void drawOnGpu(const PixelRect& picture, SDL_Texture* source, PixelSize size);
    void redrawByProcessor();
    void drawTextOnGpu(int outputWidth, int outputHeight);
    // The note's pixels, and on the GPU its texture, for a new note.
    void fitNote(const std::string& note);
    int noteWidth() const;
    // The texture holding the frame or the text blown up by whole factors,
    // remade when the source or the factors the window size needs change.
    bool fitPrescaled(PixelSize source, PixelSize factors);
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    // Kept as the window goes full screen.
    WindowPlace windowed_;
    SDL_Renderer* renderer_ = nullptr;
    PresentPath path_ = PresentPath::GpuPasses;
    // GPU passes: the frame as colours, and the frame blown up.
    SDL_Texture* frame_ = nullptr;
    SDL_Texture* text_ = nullptr;
    SDL_Texture* note_ = nullptr;
    std::string noteShown_;
    std::vector<uint32_t> noteArgb_;
    SDL_Texture* prescaled_ = nullptr;
    PixelSize prescaledSource_{0, 0};
    PixelSize prescale_{0, 0};
    std::vector<uint32_t> argb_;
    // Processor: the window's own surface, and what it last showed.
    SurfacePicture surface_;
    std::vector<uint8_t> pixels_;
    std::vector<uint32_t> textArgb_;
    uint32_t palette_[256] = {};
    bool hasFrame_ = false;
    bool showingText_ = false;
};

}  // namespace host
