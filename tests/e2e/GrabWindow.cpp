// Writes what an X11 window shows as a PNG, for screenshots of the real window under
// Xvfb:  e2e_grab_window WINDOW_ID FILE.png

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: e2e_grab_window WINDOW_ID FILE.png\n", stderr);
        return 2;
    }
    // Base 0 lets the id be given in decimal or, with a 0x prefix, in hexadecimal.
    Window window = std::strtoul(argv[1], nullptr, 0);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("e2e_grab_window: no display\n", stderr);
        return 1;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fputs("e2e_grab_window: no such window\n", stderr);
        XCloseDisplay(display);
        return 1;
    }
    // ZPixmap keeps each pixel's colour bits together, so XGetPixel below returns one value that
    // the image's masks can split.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fputs("e2e_grab_window: the window could not be read\n", stderr);
        XCloseDisplay(display);
        return 1;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 24, SDL_PIXELFORMAT_RGB24);
    // From here a failure only sets rc: the copy and the PNG are skipped, but the frees at the end
    // still run, and SDL_FreeSurface accepts a null surface.
    int rc = surface == nullptr ? 1 : 0;
    for (int y = 0; rc == 0 && y < image->height; ++y) {
        // Rows are found by pitch, not by 3 * width, because SDL may pad them: 5 pixels take 15
        // bytes, but the row can occupy 16.
        auto* row = static_cast<unsigned char*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The shifts fit masks of 0xff0000, 0xff00 and 0xff: pixel 0x336699 is stored as the
            // bytes 0x33, 0x66, 0x99.
            row[3 * x] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
            row[3 * x + 1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
            row[3 * x + 2] = static_cast<unsigned char>(pixel & image->blue_mask);
        }
    }
    if (rc == 0 && IMG_SavePNG(surface, argv[2]) != 0) {
        std::fprintf(stderr, "e2e_grab_window: %s\n", IMG_GetError());
        rc = 1;
    }
    SDL_FreeSurface(surface);
    XDestroyImage(image);
    XCloseDisplay(display);
    return rc;
}
