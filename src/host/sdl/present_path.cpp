/*
 * Chooses between scaling the picture on the processor and drawing it in GPU passes. One check
 * works before a renderer exists, from SDL's driver hint and the X server's extensions; the other
 * asks the finished renderer for its name and, under OpenGL, for the GL renderer behind it. Where
 * nothing points to software rendering, the GPU path is chosen.
 */
#include "host/sdl/present_path.h"

#include <X11/Xlib.h>

#include <cstring>

namespace host {

namespace {

constexpr unsigned kGlRendererString = 0x1F01;  // GL_RENDERER

// The names Mesa's processor rasterizers give themselves.
constexpr const char* kSoftwareGl[] = {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"};

// Looks for the name anywhere in the string, since drivers add details to it, as llvmpipe does
// with its LLVM version and vector width.
bool isSoftwareGl(const char* glRenderer) {
    for (const char* name : kSoftwareGl) {
        if (std::strstr(glRenderer, name) != nullptr) {
            return true;
        }
    }
    return false;
}

// The renderer's context is current right after SDL made the renderer.
const char* currentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // A function pointer alone is not enough: glGetString needs a current context to answer.
    if (getString == nullptr || SDL_GL_GetCurrentContext() == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(getString(kGlRendererString));
}

bool xServerOffers(Display* display, const char* extension) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    // Xlib wants somewhere to put the three codes, but only the presence of the extension counts
    // here.
    return XQueryExtension(display, extension, &opcode, &event, &error) != 0;
}

// Asks over a connection of its own, closed again before returning. If no display opens, nothing
// is known and the answer is false.
bool xServerWithoutDirectRendering() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    // Mesa renders on a GPU through DRI3 or DRI2; NVIDIA's own driver through NV-GLX.
    const bool direct = xServerOffers(display, "DRI3") || xServerOffers(display, "DRI2") ||
                        xServerOffers(display, "NV-GLX");
    XCloseDisplay(display);
    return !direct;
}

}  // namespace

bool processorPathKnownBeforehand() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver != nullptr && std::strcmp(driver, "software") == 0) {
        return true;
    }
    // Null until SDL's video is initialised, so before that only the hint can give true.
    const char* video = SDL_GetCurrentVideoDriver();
    // The order keeps the X connection from being tried under any other video driver.
    return video != nullptr && std::strcmp(video, "x11") == 0 && xServerWithoutDirectRendering();
}

PresentPath presentPathFor(const char* sdlRenderer, const char* glRenderer) {
    if (std::strcmp(sdlRenderer, "software") == 0) {
        return PresentPath::ProcessorScale;
    }
    // Null means the renderer is not OpenGL or its GL name could not be had; neither counts as
    // software.
    if (glRenderer != nullptr && isSoftwareGl(glRenderer)) {
        return PresentPath::ProcessorScale;
    }
    return PresentPath::GpuPasses;
}

PresentPath presentPathOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) {
        return PresentPath::GpuPasses;
    }
    // Six characters match both names, and other renderers are never asked for a GL string.
    const bool openGl = std::strncmp(info.name, "opengl", 6) == 0;  // opengl, opengles2
    return presentPathFor(info.name, openGl ? currentGlRenderer() : nullptr);
}

}  // namespace host
