/*
 * Opens the game's window and draws in it the latest game frame or a text screen, by one of two
 * routes that path_ settles while the window is being created. On the processor route surface_
 * draws from copies held in pixels_, palette_ and textArgb_; on the GPU route show() and
 * showText() load textures and redraw() puts them on screen. showingText_ records which of the two
 * came last, so that a redraw after a resize repeats the right one. The drawing methods use
 * window_ and renderer_ unchecked, which holds because open() hands out a display only after
 * create() has succeeded.
 */
#include "host/sdl/sdl_display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/common/text_screen.h"

namespace host {

namespace {

constexpr char kTitle[] = "Kestrovane";

PixelSize windowSize() {
    // Starts at zero, so that when SDL cannot tell the bounds, defaultWindowSize gets 0 by 0 and
    // not leftover memory.
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    return defaultWindowSize(usable.w, usable.h);
}

PixelRect firstScreen() {
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &bounds);
    return {bounds.x, bounds.y, bounds.w, bounds.h};
}

// SDL falls back to an invisible window when there is no display; only a
// run that asks for that driver wants one.
bool invisibleByFallback() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset, the driver "offscreen" counts as a fallback; with
    // "x11,offscreen" the name is found inside the list, so the invisible window was asked for.
    return driver != nullptr && std::strcmp(driver, "offscreen") == 0 &&
           (asked == nullptr || std::strstr(asked, "offscreen") == nullptr);
}

SDL_Renderer* acceleratedRenderer(SDL_Window* window) {
    // SDL_RENDERER_TARGETTEXTURE is needed because drawOnGpu() renders into the prescaled_ texture
    // before it renders to the window.
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
}

SDL_Renderer* softwareRenderer(SDL_Window* window) {
    // Straight into the window system's own image of the window, not
    // through another renderer that SDL would otherwise pick for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Taken by reference so that the owner's pointer goes back to null: fitPrescaled() and
// drawTextOnGpu() read null as "no texture", and a second call does nothing.
void destroyTexture(SDL_Texture*& texture) {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
}

bool isFullscreen(SDL_Window* window) {
    // SDL's desktop flag contains the plain full screen bit, so testing for any common bit is true
    // for both kinds of full screen.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// SDL tells where the inside of the window is, but a window manager places
// a window by its frame: kept as the inside's place, a decorated window
// would move by its borders at every start.
WindowPlace windowedPlace(SDL_Window* window) {
    WindowPlace place;
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    int top = 0;
    int left = 0;
    // An inside at 104, 130 with a left border of 4 and a top one of 30 is kept as 100, 100. Where
    // SDL cannot tell the borders, the inside's place stays. The size is the inside's in both
    // cases.
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
        place.x -= left;
        place.y -= top;
    }
    return place;
}

// Going full screen, the window's place is kept for coming back to it.
void toggleFullscreenOf(SDL_Window* window, WindowPlace& windowed) {
    if (isFullscreen(window)) {
        SDL_SetWindowFullscreen(window, 0);
    } else {
        // Read before the switch, since afterwards SDL would report the desktop's size and place.
        // The flag set next goes out through place(), and create() reads it from a remembered
        // place to start full screen again.
        windowed = windowedPlace(window);
        windowed.fullscreen = true;
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

std::vector<PixelRect> screens() {
    std::vector<PixelRect> found;
    // On failure the count is negative, so the loop does not run and the list is empty; create()
    // then centres the window.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            found.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return found;
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::open(const WindowStart& start) {
    // The constructor is private, out of reach of std::make_unique. Owning the object before
    // create() runs means that a failure halfway is cleaned up by the destructor, after the error
    // text has been printed.
    std::unique_ptr<SdlDisplay> display(new SdlDisplay);
    if (!display->create(start)) {
        std::fprintf(stderr, "kestrovane: cannot open the window: %s\n", SDL_GetError());
        return nullptr;
    }
    return display;
}

bool SdlDisplay::create(const WindowStart& start) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // Set at once, so that the destructor shuts video down again whichever later step fails.
    videoStarted_ = true;
    if (invisibleByFallback()) {
        // No SDL call has failed here, so the reason that open() prints has to be set by hand.
        SDL_SetError("no display to show it on");
        return false;
    }
    const std::optional<WindowPlace>& left = start.remembered;
    // A remembered place counts only if a present screen is found for it; otherwise the window is
    // centred, though its remembered size is still used.
    const std::optional<PixelRect> screen = left ? screenUnder(*left, screens()) : std::nullopt;
    const bool placed = screen.has_value();
    // A size asked for wins over the remembered one, and that over the default. Whichever it is,
    // it is then bounded by the screen the window goes to, or by the first one.
    const PixelSize size = boundedBy(start.size ? *start.size
                                     : left     ? PixelSize{left->width, left->height}
                                                : windowSize(),
                                     screen ? *screen : firstScreen());
    window_ = SDL_CreateWindow(kTitle, placed ? left->x : SDL_WINDOWPOS_CENTERED,
                               placed ? left->y : SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kFrameWidth, kFrameHeight);
    // An explicit request, yes or no, overrides the remembered state. The window has just been
    // made in windowed form, so toggling can only take it to full screen, and it fills windowed_
    // on the way.
    if (start.fullscreen.value_or(left && left->fullscreen)) {
        toggleFullscreenOf(window_, windowed_);
    }
    // The player typed the name in the terminal; the game goes on here.
    SDL_RaiseWindow(window_);
    // Done before the route is known; show() copies as many bytes as this vector holds, 320 x 200
    // = 64000.
    pixels_.resize(kFrameWidth * kFrameHeight);
    // On this branch renderer_ stays null, so code for the processor route must not touch it.
    if (processorPathKnownBeforehand() && SurfacePicture::suits(window_)) {
        path_ = PresentPath::ProcessorScale;
    } else if (!createRenderer() || !createTextures()) {
        return false;
    }
    // With no frame or text yet, this paints the window black.
    redraw();
    return true;
}

bool SdlDisplay::createTextures() {
    // createRenderer() may itself have settled on the processor route, which has no renderer to
    // make textures with.
    if (path_ == PresentPath::ProcessorScale) {
        return true;
    }
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kFrameWidth, kFrameHeight);
    if (frame_ == nullptr) {
        return false;
    }
    // The first pass enlarges by whole factors, and nearest sampling keeps the pixel edges hard
    // there.
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    argb_.resize(kFrameWidth * kFrameHeight);
    text_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              kTextScreenWidth, kTextScreenHeight);
    if (text_ == nullptr) {
        return false;
    }
    SDL_SetTextureScaleMode(text_, SDL_ScaleModeNearest);
    return true;
}

bool SdlDisplay::createRenderer() {
    renderer_ = acceleratedRenderer(window_);
    if (renderer_ != nullptr && presentPathOf(renderer_) == PresentPath::GpuPasses) {
        path_ = PresentPath::GpuPasses;
        return true;
    }
    // No OpenGL, or one that rasterizes on the processor: our one pass into
    // the window's own surface costs a fraction of its two.
    if (renderer_ != nullptr) {
        // Must go before the window's surface is used: SDL does not allow a surface and a renderer
        // on the same window.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (SurfacePicture::suits(window_)) {
        path_ = PresentPath::ProcessorScale;
        return true;
    }
    // A surface of another format: the two passes, on SDL's software renderer.
    path_ = PresentPath::GpuPasses;
    renderer_ = softwareRenderer(window_);
    // As a last resort even an accelerated renderer turned down above is accepted; only having
    // none at all is a failure.
    if (renderer_ == nullptr) {
        renderer_ = acceleratedRenderer(window_);
    }
    return renderer_ != nullptr;
}

SdlDisplay::~SdlDisplay() {
    // Textures go before the renderer that made them, the renderer before its window, and video
    // last. After a create() that failed early, many of these are still null.
    destroyTexture(prescaled_);
    destroyTexture(note_);
    destroyTexture(text_);
    destroyTexture(frame_);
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
    dacToArgb(dac, palette_);
    hasFrame_ = true;
    showingText_ = false;
    if (path_ == PresentPath::ProcessorScale) {
        // redrawByProcessor() repeats the frame from this copy, at a time when the caller's buffer
        // may hold something else.
        std::memcpy(pixels_.data(), pixels, pixels_.size());
        surface_.showFrame(window_, pixels_.data(), palette_);
        return;
    }
    frameThroughPalette(pixels, palette_, argb_.data());
    // The last argument is the length of a row in bytes: 320 pixels of 4 bytes are 1280.
    SDL_UpdateTexture(frame_, nullptr, argb_.data(), kFrameWidth * sizeof(uint32_t));
    redraw();
}

void SdlDisplay::showText(const uint32_t* argb, const std::string& note) {
    showingText_ = true;
    // Comes before the routes part, because both need the note's pixels and width brought up to
    // date first.
    fitNote(note);
    if (path_ == PresentPath::ProcessorScale) {
        textArgb_.assign(argb, argb + kTextScreenWidth * kTextScreenHeight);
        surface_.showText(window_, textArgb_.data(), noteArgb_.data(), noteWidth());
        return;
    }
    SDL_UpdateTexture(text_, nullptr, argb, kTextScreenWidth * sizeof(uint32_t));
    redraw();
}

bool SdlDisplay::fitPrescaled(PixelSize source, PixelSize factors) {
    // The null test also covers an earlier failure: prescale_ and prescaledSource_ may then still
    // match a texture that is gone, and the next call tries again.
    if (prescaled_ != nullptr && factors.width == prescale_.width &&
        factors.height == prescale_.height && source.width == prescaledSource_.width &&
        source.height == prescaledSource_.height) {
        return true;
    }
    destroyTexture(prescaled_);
    // A 320 x 200 frame with factors 4 and 5, for example, takes a texture of 1280 x 1000.
    prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   source.width * factors.width, source.height * factors.height);
    if (prescaled_ == nullptr) {
        return false;
    }
    // The second pass scales by whatever fraction is left, and linear sampling blends only where
    // the enlarged pixels meet.
    SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    prescale_ = factors;
    prescaledSource_ = source;
    return true;
}

void SdlDisplay::drawOnGpu(const PixelRect& picture, SDL_Texture* source, PixelSize size) {
    if (!fitPrescaled(size, prescaleFactors(picture.width, picture.height, size))) {
        return;
    }
    SDL_SetRenderTarget(renderer_, prescaled_);
    SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    // Without going back to the window as target, the last copy would not reach the screen.
    SDL_SetRenderTarget(renderer_, nullptr);
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_RenderCopy(renderer_, prescaled_, nullptr, &target);
}

void SdlDisplay::redrawByProcessor() {
    surface_.invalidate();
    // Tested first because hasFrame_ stays true from the first frame on; the other order would
    // bring the old frame back over the text.
    if (showingText_) {
        surface_.showText(window_, textArgb_.data(), noteArgb_.data(), noteWidth());
    } else if (hasFrame_) {
        surface_.showFrame(window_, pixels_.data(), palette_);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        SDL_FillRect(surface, nullptr, 0);
        SDL_UpdateWindowSurface(window_);
    }
}

void SdlDisplay::redraw() {
    if (path_ == PresentPath::ProcessorScale) {
        redrawByProcessor();
        return;
    }
    // Black for the bars around the picture. The whole output is cleared on each redraw, since SDL
    // does not promise that the last image survives a present.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PixelRect picture = letterbox(outputWidth, outputHeight);
    // If the output size cannot be read it stays 0 by 0; an empty picture is not drawn, but the
    // cleared output is still presented.
    if (picture.width > 0 && picture.height > 0) {
        if (showingText_) {
            drawTextOnGpu(outputWidth, outputHeight);
        } else if (hasFrame_) {
            drawOnGpu(picture, frame_, {kFrameWidth, kFrameHeight});
        }
    }
    SDL_RenderPresent(renderer_);
}

int SdlDisplay::noteWidth() const {
    return static_cast<int>(noteShown_.size()) * kCellWidth;
}

// One line in the text screen's own characters, light grey on black.
void SdlDisplay::fitNote(const std::string& note) {
    // Keeps the pixels and texture while the note is unchanged. An empty first note also ends
    // here, matching the empty members.
    if (note == noteShown_) {
        return;
    }
    noteShown_ = note;
    const int width = noteWidth();
    noteArgb_.assign(static_cast<size_t>(width) * kCellHeight, textColour(0));
    for (size_t i = 0; i < note.size(); ++i) {
        // The cast matters where char is signed: byte 200 would otherwise be a negative index,
        // before the start of the font.
        const uint8_t* glyph = textFont() + static_cast<uint8_t>(note[i]) * kCellHeight;
        for (int y = 0; y < kCellHeight; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
                // The highest bit is the leftmost dot: a row of 0xC0 lights x = 0 and x = 1.
                if ((glyph[y] & (0x80 >> x)) != 0) {
                    noteArgb_[static_cast<size_t>(y) * width + i * kCellWidth + x] = textColour(7);
                }
            }
        }
    }
    // Dropped even when the new note is empty, so that drawTextOnGpu() finds null and draws none.
    destroyTexture(note_);
    if (path_ != PresentPath::GpuPasses || width == 0) {
        return;
    }
    note_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width,
                              kCellHeight);
    if (note_ != nullptr) {
        SDL_SetTextureScaleMode(note_, SDL_ScaleModeNearest);
        SDL_UpdateTexture(note_, nullptr, noteArgb_.data(), width * sizeof(uint32_t));
    }
}

// Whole factors keep every dot of the characters the same size.
void SdlDisplay::drawTextOnGpu(int outputWidth, int outputHeight) {
    const PixelSize screenSize{kTextScreenWidth, kTextScreenHeight};
    const PixelRect screen = wholeFactorFit(outputWidth, outputHeight, screenSize);
    const SDL_Rect target{screen.x, screen.y, screen.width, screen.height};
    // Goes straight to the window without prescaled_: at a whole factor nearest sampling leaves no
    // uneven edges to blend.
    SDL_RenderCopy(renderer_, text_, nullptr, &target);
    if (note_ != nullptr) {
        const PixelRect place =
            noteBeneath(screen, screenSize, outputWidth, outputHeight, {noteWidth(), kCellHeight});
        const SDL_Rect noteTarget{place.x, place.y, place.width, place.height};
        SDL_RenderCopy(renderer_, note_, nullptr, &noteTarget);
    }
}

PixelSize SdlDisplay::pictureSize() const {
    int outputWidth = 0;
    int outputHeight = 0;
    if (path_ == PresentPath::ProcessorScale) {
        // Sizes are in real pixels, which on a high-density screen differ from the window's own
        // units. With no surface they stay zero.
        if (const SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            outputWidth = surface->w;
            outputHeight = surface->h;
        }
    } else {
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    }
    const PixelRect picture = letterbox(outputWidth, outputHeight);
    return {picture.width, picture.height};
}

void SdlDisplay::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlDisplay::toggleFullscreen() {
    toggleFullscreenOf(window_, windowed_);
    // The output size has changed, so the picture has to be laid out again.
    redraw();
}

WindowPlace SdlDisplay::place() const {
    // Full screen, the live values would describe the desktop, so the place saved on the way in is
    // given.
    if (isFullscreen(window_)) {
        return windowed_;
    }
    return windowedPlace(window_);
}

}  // namespace host
