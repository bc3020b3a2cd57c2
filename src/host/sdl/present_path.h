// How the window draws its sharp look, chosen once per window: two passes
// on the GPU, or one pass of our own on the processor when the renderer
// rasterizes on the processor anyway (SDL's software renderer, or an OpenGL
// that is a software rasterizer, as in virtual machines and remote desktops).
#pragma once

#include <SDL2/SDL.h>

namespace host {

enum class PresentPath { GpuPasses, ProcessorScale };

// From the name of SDL's renderer and, for an OpenGL one, the GL renderer
// string (null when there is none).
PresentPath presentPathFor(const char* sdlRenderer, const char* glRenderer);

// The choice for a renderer SDL has just made for the window.
PresentPath presentPathOf(SDL_Renderer* renderer);

// Whether the processor path is sure before any renderer is made, so that
// no OpenGL is loaded to be thrown away: SDL is asked for its software
// renderer, or the X server offers no direct rendering (a virtual one, a
// remote desktop), so any OpenGL there would rasterize on the processor.
bool processorPathKnownBeforehand();

}  // namespace host
