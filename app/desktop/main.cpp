// The desktop game: parses the flags, prepares the data directory and runs the frame loop.

#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/Options.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "orvel: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }

    eng::FileUtils& files = eng::files();
    files.setWritablePath(options->dataDir.empty() ? eng::defaultDataDir() : options->dataDir);
    if (!eng::FileUtils::makeDirs(files.writablePath())) return 1;

    eng::Director& director = eng::Director::instance();
    director.setDesignResolution({768, 1024});
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(eng::Scene::create());

    const float dt = static_cast<float>(director.getAnimationInterval());
    long frame = 0;
    while (!director.isEnded()) {
        if (options->frames && frame >= *options->frames) break;
        director.mainLoop(dt);
        ++frame;
    }
    director.purge();
    eng::logInfo("ran %ld frames", frame);
    return 0;
}
