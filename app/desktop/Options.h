#pragma once
// Command-line flags of the desktop game.

#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::optional<long> frames;      // stop after this many frames
    std::string dataDir;             // empty: the default data directory
    std::string script;              // headless input script (InputScript.h)
    std::optional<unsigned> seed;    // fixed random draws
    int width = 768, height = 1024;  // frame size in pixels
    bool sizeGiven = false;          // --size was passed (the window has its own default)
    std::string screenshot;          // PNG of the last frame, written at the end
    std::string locale;              // text locale; empty: the edition's
    std::string testScene;           // a platform test scene instead of the game
    std::string timeServer;          // HOST:PORT of the time server; empty: embedded on loopback
    std::string exportSave;          // write the save as text to this file, then quit
    std::string importSave;          // replace the save by the text in this file, then quit
    bool help = false;
};

// Parses argv; on a bad flag returns nullopt and sets *error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);
std::string usageText();
