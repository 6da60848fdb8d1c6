#pragma once
// The arguments the activity hands SDL_main: where it unpacked the assets and the app's
// private files folder.
//
//   --resources DIR   the unpacked assets (the only resource search path)
//   --data DIR        the writable directory (save database, settings store)

#include <optional>
#include <string>
#include <vector>

struct AndroidArgs {
    std::string resources;
    std::string data;
};

// Both folders are required and must be absolute; nullopt and *error otherwise. args
// holds argv without the program name.
std::optional<AndroidArgs> parseAndroidArgs(const std::vector<std::string>& args,
                                            std::string* error);
