/*
 * Shows frames and text screens in an SDL window through a renderer. open makes the display and
 * create builds window, renderer and textures in that order, each needing the one before. show and
 * showText each load their own texture, set showingText_ to choose between them and call redraw.
 * redraw scales in two steps: by whole factors with hard pixel edges into prescaled_, then
 * smoothly from there to the picture's final size.
 */
#include "host/window/sdl_display.h"

#include <cstdio>
#include <cstring>

#include "host/window/sdl_frame.h"
#include "host/window/text_screen.h"

namespace machine {

namespace {

constexpr char kTitle[] = "Kestrovane";

PixelSize windowSize() {
    // Starts at zero so that a failed query hands on zeros and not stray values.
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    return defaultWindowSize(usable.w, usable.h);
}

// SDL falls back to an invisible window when there is no display; only a
// run that asks for that driver wants one.
bool invisibleByFallback() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // SDL_VIDEODRIVER may hold a list, so it is searched, not compared: "x11,offscreen" counts as
    // asking for it.
    return driver != nullptr && std::strcmp(driver, "offscreen") == 0 &&
           (asked == nullptr || std::strstr(asked, "offscreen") == nullptr);
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    // Both attempts ask for target textures, since redraw draws into prescaled_ before it draws to
    // the window.
    if (SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
        return renderer;
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::open() {
    std::unique_ptr<SdlDisplay> display(new SdlDisplay);
    // After a failure partway the destructor releases whatever create had made. The error is
    // printed first, before that cleanup can change it.
    if (!display->create()) {
        std::fprintf(stderr, "kestrovane: cannot open the window: %s\n", SDL_GetError());
        return nullptr;
    }
    return display;
}

bool SdlDisplay::create() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // Set only once SDL has started, so that the destructor ends the subsystem just when this
    // object began it.
    videoStarted_ = true;
    if (invisibleByFallback()) {
        // SDL itself reports no error here, so one is set for open to print.
        SDL_SetError("no display to show it on");
        return false;
    }
    const PixelSize size = windowSize();
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kFrameWidth, kFrameHeight);
    // The player typed the name in the terminal; the game goes on here.
    SDL_RaiseWindow(window_);
    renderer_ = createRenderer(window_);
    if (renderer_ == nullptr) {
        return false;
    }
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kFrameWidth, kFrameHeight);
    if (frame_ == nullptr) {
        return false;
    }
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    text_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              kTextScreenWidth, kTextScreenHeight);
    if (text_ == nullptr) {
        return false;
    }
    SDL_SetTextureScaleMode(text_, SDL_ScaleModeNearest);
    argb_.resize(kFrameWidth * kFrameHeight);
    // Nothing has been shown yet, so this only turns the new window black.
    redraw();
    return true;
}

// Destroying a renderer frees its textures as well, so the textures go first. The null tests cover
// a create that stopped early.
SdlDisplay::~SdlDisplay() {
    if (prescaled_ != nullptr) {
        SDL_DestroyTexture(prescaled_);
    }
    if (text_ != nullptr) {
        SDL_DestroyTexture(text_);
    }
    if (frame_ != nullptr) {
        SDL_DestroyTexture(frame_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlDisplay::show(const uint8_t* pixels, const uint8_t* dac) {
    uint32_t palette[256];
    dacToArgb(dac, palette);
    frameToArgb(pixels, palette, argb_.data());
    SDL_UpdateTexture(frame_, nullptr, argb_.data(), kFrameWidth * sizeof(uint32_t));
    hasFrame_ = true;
    showingText_ = false;
    redraw();
}

void SdlDisplay::showText(const uint32_t* argb) {
    SDL_UpdateTexture(text_, nullptr, argb, kTextScreenWidth * sizeof(uint32_t));
    showingText_ = true;
    redraw();
}

bool SdlDisplay::fitPrescaled(PixelSize source, PixelSize factors) {
    // Source and factors must both match: going from the frame to the text screen changes the
    // source even in a window of the same size.
    if (prescaled_ != nullptr && factors.width == prescale_.width &&
        factors.height == prescale_.height && source.width == prescaledSource_.width &&
        source.height == prescaledSource_.height) {
        return true;
    }
    if (prescaled_ != nullptr) {
        SDL_DestroyTexture(prescaled_);
    }
    // A source of 320 x 200 with factors 4 and 5 gives a texture of 1280 x 1000. If this fails,
    // prescaled_ is null and the next redraw tries again.
    prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   source.width * factors.width, source.height * factors.height);
    if (prescaled_ == nullptr) {
        return false;
    }
    SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    prescale_ = factors;
    prescaledSource_ = source;
    return true;
}

void SdlDisplay::redraw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int outputWidth = 0;
    int outputHeight = 0;
    // In pixels, which on a high-DPI display can be more than the window's size in screen units.
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PixelRect picture = letterbox(outputWidth, outputHeight);
    const PixelSize source = showingText_ ? PixelSize{kTextScreenWidth, kTextScreenHeight}
                                          : PixelSize{kFrameWidth, kFrameHeight};
    if ((hasFrame_ || showingText_) && picture.width > 0 && picture.height > 0 &&
        fitPrescaled(source, prescaleFactors(picture.width, picture.height, source))) {
        // The first copy fills the whole of prescaled_, so it needs no clearing. The target must
        // go back to the window before the second copy, which reads that texture.
        SDL_SetRenderTarget(renderer_, prescaled_);
        SDL_RenderCopy(renderer_, showingText_ ? text_ : frame_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
        SDL_RenderCopy(renderer_, prescaled_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

void SdlDisplay::toggleFullscreen() {
    // The desktop flag includes the bit of plain full screen, so either mode counts as full screen
    // here.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw();
}

}  // namespace machine
