#pragma once
// Every frame name of the sheets the loading screen adds, of the world sheets and of the
// casino's sheet (for binaries that link the battle layer). Scene tests run without those
// sheets; their check counts these frames as present.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/Loading.h"
#include "features/CasinoKit.h"
#include "support/text/TranslateManager.h"
#include "tests/common/SheetFrames.h"

namespace testkit {

inline const std::set<std::string>& gameSheetFrames() {
    static const std::set<std::string> names = [] {
        const std::string locale = TranslateManager::getInstance()->getLocale();
        std::vector<std::string> plists;
        for (const char* stem : Loading::LOAD_IMAGE) {
            const std::string name = stem;
            // The world strips' steps load nothing: their frames are in the world sheets.
            if (std::ranges::find(Loading::kWorldStems, name) != Loading::kWorldStems.end())
                continue;
            plists.push_back((name == Loading::kLanguageStem ? name + locale : name) + ".plist");
        }
        for (int world = 0; world < 20; ++world)  // the battle holds the one it shows
            plists.push_back(Loading::worldSheet(world) + ".plist");
        plists.push_back(std::string(casino::kSheet) + ".plist");  // held by the casino
        return sheetFrameNames(plists);
    }();
    return names;
}

}  // namespace testkit
