#pragma once
// Whether a window's OpenGL would be drawn by the CPU. Mesa draws on the CPU (llvmpipe)
// when the X server offers no direct rendering; SDL's own software renderer then costs
// about half the CPU a frame and keeps the GL driver and its code generator out of memory.

struct SDL_Window;

namespace eng {

// True when the window is on an X server without DRI3, DRI2 or NVIDIA's GLX, or when
// LIBGL_ALWAYS_SOFTWARE asks for Mesa's rasteriser. False when it cannot tell (another
// video driver, no Xlib loaded): the GL path stays.
bool hasOnlySoftwareGl(SDL_Window* window);

}  // namespace eng
