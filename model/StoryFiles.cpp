#include "model/StoryFiles.h"

#include "engine/core/Log.h"

std::string story::tutorialFile(int n) {
    return eng::formatString(kTutorialFormat, n);
}

std::string story::helpFile(int help) {
    return eng::formatString(kHelpFormat, help);
}

std::string story::worldFile(int area) {
    return eng::formatString(kWorldFormat, area + 1);
}
