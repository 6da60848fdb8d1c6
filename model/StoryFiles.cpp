/*
 * Builds story file paths under kFolder; numbers are padded to two digits except for world files,
 * where area 10 gives "story/_story_11.plist".
 */
#include "model/StoryFiles.h"

#include "engine/core/Log.h"

std::string story::tutorialFile(int n) {
    return kFolder + eng::formatString("_tutorial_%02d.plist", n);
}

std::string story::helpFile(int help) {
    return kFolder + eng::formatString("_help_%02d.plist", help);
}

std::string story::worldFile(int area) {
    return kFolder + eng::formatString("_story_%d.plist", area + 1);
}

std::string story::prestigeFile() {
    return std::string(kFolder) + "_risutora.plist";
}
