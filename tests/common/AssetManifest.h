#pragma once
// The asset manifest of the source tree (tools/assetgen/manifest.txt), read once through
// the generator's own reader: its entries and every concrete name they expand to.

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace testkit {

struct AssetManifest {
    std::string path;
    std::string error;  // why the manifest did not read; empty when it did
    std::vector<assetman::Entry> entries;
    std::vector<assetman::Item> items;  // point into `entries`
};

inline const AssetManifest& assetManifest() {
    static const AssetManifest m = [] {
        AssetManifest r;
        r.path = std::string(ORVEL_TEST_SOURCE_DIR) + "/tools/assetgen/manifest.txt";
        std::ifstream in(r.path, std::ios::binary);
        if (!in) {
            r.error = r.path + " cannot be read";
            return r;
        }
        std::stringstream text;
        text << in.rdbuf();
        if (auto e = assetman::parse(text.str(), r.error)) r.entries = std::move(*e);
        for (const auto& entry : r.entries)
            for (auto& it : assetman::expand(entry))
                r.items.push_back(std::move(it));
        return r;
    }();
    return m;
}

// The names the manifest lists of one kind ("frame", "sound", ...), of one sheet when
// `target` is given.
inline std::set<std::string> manifestNames(const std::string& kind,
                                           const std::string& target = "") {
    std::set<std::string> out;
    for (const auto& it : assetManifest().items)
        if (it.entry->kind == kind && (target.empty() || it.sheet == target)) out.insert(it.name);
    return out;
}

// Every sheet frame the manifest lists: what the build's sheets hold, for scene tests of
// binaries that do not reach the loading screen's list of sheets.
inline const std::set<std::string>& manifestFrames() {
    static const std::set<std::string> names = manifestNames("frame");
    return names;
}

}  // namespace testkit
