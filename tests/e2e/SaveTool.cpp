// Prepares and reads the save of a data directory for the end-to-end runs; prepare and
// show go through the game's own model, set and rows work on the file itself:
//   e2e_save_tool DIR prepare [--area N] [--stage N] [--level N] [--coins N]
//                    [--skills N] [--diamonds N] [--own-all-but KIND:INDEX]
//       a save whose tutorial has ended (and the given progress)
//   e2e_save_tool DIR show
//       key=value lines of the saved progress
//   e2e_save_tool DIR set KEY VALUE [KEY VALUE ...]
//       gives existing rows of the save these values
//   e2e_save_tool DIR rows
//       every row of the save as key=value, sorted by key (the record is not loaded, so
//       no row is added)

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/db/CipherVfs.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "orvel/BuildConfig.h"
#include "tests/common/Tutorial.h"

namespace {

int usage() {
    std::fputs(
        "usage: e2e_save_tool DIR prepare [--area N] [--stage N] [--level N] [--coins N]\n"
        "                                 [--skills N] [--diamonds N] [--own-all-but KIND:INDEX]\n"
        "       e2e_save_tool DIR show\n"
        "       e2e_save_tool DIR set KEY VALUE [KEY VALUE ...]\n"
        "       e2e_save_tool DIR rows\n",
        stderr);
    return 2;
}

sqlite3* openSave(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK ||
        sqlite3_key(db, ORVEL_SAVE_KEY, static_cast<int>(std::strlen(ORVEL_SAVE_KEY))) !=
            SQLITE_OK) {
        std::fprintf(stderr, "e2e_save_tool: cannot open %s: %s\n", path.c_str(),
                     db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Updates the rows named by key/value pairs; 1 when one of them is not in the file.
int setRows(const std::string& path, char** pairs, int count) {
    if (count == 0 || count % 2 != 0) return usage();
    sqlite3* db = openSave(path, SQLITE_OPEN_READWRITE);
    if (db == nullptr) return 1;
    sqlite3_stmt* stmt = nullptr;
    int status = 0;
    if (sqlite3_prepare_v2(db, "UPDATE params SET value = ? WHERE key = ?", -1, &stmt, nullptr) !=
        SQLITE_OK)
        status = 1;
    for (int i = 0; status == 0 && i < count; i += 2) {
        sqlite3_bind_text(stmt, 1, pairs[i + 1], -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, pairs[i], -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE || sqlite3_changes(db) != 1) {
            std::fprintf(stderr, "e2e_save_tool: no row %s\n", pairs[i]);
            status = 1;
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return status;
}

// Prints every row of the save file, keyed as the game keys it; 1 when it does not read.
int printRows(const std::string& path) {
    sqlite3* db = openSave(path, SQLITE_OPEN_READONLY);
    if (db == nullptr) return 1;
    sqlite3_stmt* stmt = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT key, value FROM params ORDER BY key", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(stmt, 1);
        std::printf("%s=%s\n", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                    value ? reinterpret_cast<const char*>(value) : "NULL");
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE)
        std::fprintf(stderr, "e2e_save_tool: cannot read %s: %s\n", path.c_str(),
                     sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rc == SQLITE_DONE ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string dir = argv[1];
    const std::string verb = argv[2];
    if (!eng::FileUtils::makeDirs(dir)) return 1;
    eng::files().setWritablePath(dir);
    const std::string save = eng::files().writablePath() + "data.sqlite";
    if (verb == "rows") return printRows(save);
    if (verb == "set") return setRows(save, argv + 3, argc - 3);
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
    testkit::endTutorial(*data);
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
