/*
 * Judges from the X server's extensions whether a window's OpenGL would run on the CPU. The
 * environment override is read first, then the window's own X11 display is asked; builds without
 * X11 support always answer false.
 */
#include "engine/render/SoftwareGl.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#if defined(__linux__) && !defined(__ANDROID__)
#include <SDL_syswm.h>
#include <dlfcn.h>
#endif

namespace eng {

bool hasOnlySoftwareGl(SDL_Window* window) {
#if defined(__linux__) && !defined(__ANDROID__) && defined(SDL_VIDEO_DRIVER_X11)
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        forced != nullptr && *forced != '\0' && std::strcmp(forced, "0") != 0)
        return true;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the struct already carries the SDL version the caller was
    // compiled with.
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
        return false;
    // SDL has loaded Xlib for its X11 driver; the game does not link it.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    bool direct = query == nullptr;  // cannot ask: assume a GPU
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query != nullptr && query(info.info.x11.display, ext, &opcode, &event, &error))
            direct = true;
    }
    // RTLD_NOLOAD still took a reference on the loaded library; this gives it back and leaves
    // SDL's own in place.
    dlclose(xlib);
    return !direct;
#else
    (void)window;
    return false;
#endif
}

}  // namespace eng
