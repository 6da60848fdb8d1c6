#pragma once
// Writing what the generator makes: PNG and JPEG pictures, sprite sheets (packed texture
// plus plist atlas), MP3 sounds, and the labelled contact sheets.

#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Registry.h"

namespace gen {

bool makeDirsFor(const std::string& path);
bool writeFile(const std::string& path, const std::string& data);

bool writePng(const art::Picture& pic, const std::string& path);
bool writeJpeg(const art::Picture& pic, const std::string& path, int quality);
bool writeMp3(const Pcm& pcm, const std::string& path, int kbps);

// Every path the writers above were asked to write in this process (any thread).
std::vector<std::string> writtenPaths();
// The list of the files a run wrote in a folder, kept in that folder.
inline constexpr const char* kOutputList = ".assetgen-outputs";
// Removes from `dir` the files that the last run's list there names and this run did not
// write (no other file is touched), then lists this run's files inside `dir`. A run that
// was not `complete` (a write failed) removes nothing and keeps the old names on the list.
// Returns the number of files removed.
int sweepOutputs(const std::string& dir, bool complete);

struct Placed {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // place and size in the sheet
    const art::Picture* pic = nullptr;
    int cutX = 0, cutY = 0;  // top-left of the stored part inside the picture (trimmed frames)
};

// Cuts a frame down to the rectangle of its non-transparent pixels and a one-pixel border
// (at least 1 x 1); the
// plist keeps the picture's own size and the offset, so the game draws it where it was.
void trimFrame(Placed& frame);

struct SheetLayout {
    int width = 0, height = 0;
    std::vector<Placed> frames;
};

// Packs frames (skyline, largest first) with `pad` pixels between them into the smallest
// texture up to 4096 x 4096. Returns false when they do not fit.
bool packSheet(std::vector<Placed> frames, int pad, SheetLayout& out);
// Share of the sheet covered by its frames, 0..1.
double sheetFill(const SheetLayout& layout);
// The texture: every frame at its place with its edge pixels copied one pixel outward,
// so linear filtering at a frame's border never samples a neighbour.
art::Picture composeSheet(const SheetLayout& layout);
// The atlas plist (frames + metadata, format 2).
std::string sheetPlist(const SheetLayout& layout, const std::string& textureFileName);

// A contact sheet page: every frame as a thumbnail on a checkerboard with its name under it.
art::Picture contactSheet(const std::string& title,
                          const std::vector<std::pair<std::string, const art::Picture*>>& frames);

}  // namespace gen
