#pragma once
// The frame names of sprite sheets, read from their plists' "frames" dictionaries (a
// missing or malformed sheet is logged by the engine and adds no name).

#include <set>
#include <string>
#include <vector>

#include "engine/render/Plist.h"

namespace testkit {

inline std::set<std::string> sheetFrameNames(const std::vector<std::string>& plists) {
    std::set<std::string> names;
    for (const std::string& plist : plists) {
        auto root = eng::readPlist(plist);
        if (!root || !(*root)["frames"].isDict()) continue;
        for (const auto& [name, entry] : (*root)["frames"].asDict())
            names.insert(name);
    }
    return names;
}

}  // namespace testkit
