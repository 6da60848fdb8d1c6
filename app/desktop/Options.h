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
    bool help = false;
};

// Parses argv; on a bad flag returns nullopt and sets *error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);
std::string usageText();
