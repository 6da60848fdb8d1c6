// Prepares and reads the save of a data directory for the end-to-end runs, through the
// game's own model:
//   e2e_save_tool DIR prepare [--area N] [--stage N] [--level N] [--coins N]
//                    [--skills N] [--diamonds N] [--own-all-but KIND:INDEX]
//       a save whose tutorial has ended (and the given progress)
//   e2e_save_tool DIR show
//       key=value lines of the saved progress

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/FileUtils.h"
#include "model/DataManager.h"
#include "model/Utils.h"

namespace {

int usage() {
    std::fputs(
        "usage: e2e_save_tool DIR prepare [--area N] [--stage N] [--level N] [--coins N]\n"
        "                                 [--skills N] [--diamonds N] [--own-all-but KIND:INDEX]\n"
        "       e2e_save_tool DIR show\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string dir = argv[1];
    const std::string verb = argv[2];
    if (!eng::FileUtils::makeDirs(dir)) return 1;
    eng::files().setWritablePath(dir);
    DataManager* data = DataManager::getInstance();

    if (verb == "show") {
        std::printf("tutorial=%d\n", data->getTutorialState());
        std::printf("area=%d\nstage=%d\nescape=%d\n", data->getArea(), data->getStage(),
                    data->getEscape());
        std::printf("coin=%s\n", Utils::toText(data->getCoin()).c_str());
        std::printf("playerLv=%d\n", data->getPlayerLv());
        std::printf("zakoKill=%d\nbossKill=%d\n", data->getZakoKillNum(), data->getBossKillNum());
        std::printf("taps=%s\n", Utils::toText(data->getTotalTapNum()).c_str());
        std::printf("unitPlayer=%d\ndiamond=%d\n", data->getUnitPlayer(), data->getDiamond());
        for (int i = 1; i <= 5; ++i)
            std::printf("skillLv%d=%d\n", i, data->getSkillLv(i));
        std::printf("usedSkills=%d\n", data->getTotalUsedSkillNum());
        for (int kind = 0; kind < DataManager::kAvatarKindNum; ++kind) {
            std::string owned;
            for (int i = 0; i < DataManager::kAvatarNum[kind]; ++i) {
                if (!data->hasAvatar(i, kind)) continue;
                owned += (owned.empty() ? "" : ",") + std::to_string(i);
            }
            std::printf("avatars%d=%s\nequip%d=%d\n", kind, owned.c_str(), kind,
                        data->getEquipAvatar(kind));
        }
        std::printf("language=%d\n", data->getLanguageType());
        return 0;
    }
    if (verb != "prepare") return usage();
    while (data->getTutorialState() <= DataManager::kTutorialLastState)
        data->incTutorialState();
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--area") {
            data->setArea(std::atoi(value));
        } else if (flag == "--stage") {
            data->setStage(std::atoi(value));
        } else if (flag == "--level") {
            data->setPlayerLv(std::atoi(value));
        } else if (flag == "--coins") {
            data->addCoin(Utils::toBigInt(value));
        } else if (flag == "--skills") {  // skills 1..N learned
            for (int s = 1; s <= std::atoi(value) && s <= 5; ++s)
                data->setSkillLv(s, 1);
        } else if (flag == "--diamonds") {
            data->setDiamond(std::atoi(value));
        } else if (flag == "--own-all-but") {  // every avatar but one: the lottery's next draw
            const std::string v = value;
            const auto colon = v.find(':');
            if (colon == std::string::npos) return usage();
            const int kind = std::atoi(v.substr(0, colon).c_str());
            const int index = std::atoi(v.substr(colon + 1).c_str());
            if (kind < 0 || kind >= DataManager::kAvatarKindNum) return usage();
            for (int k = 0; k < DataManager::kAvatarKindNum; ++k)
                for (int a = 0; a < DataManager::kAvatarNum[k]; ++a)
                    data->setAvatar(a, k, !(k == kind && a == index));
        } else {
            return usage();
        }
    }
    if ((argc - 3) % 2 != 0) return usage();
    data->save();
    return 0;
}
