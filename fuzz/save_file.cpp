// Whole save files through the page cipher and the record's load, then a save and a load
// of what it wrote. The first byte picks the form of the rest: even, the file as stored
// (encrypted); odd, a plain SQLite database that is encrypted page by page with the game's
// key first, so that mutations reach SQLite and the load rather than only the cipher.
// A damaged save is rebuilt from the rows that still read, and the rebuilt file checks
// good. At exit the run prints how many inputs took each way through the first load.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/db/PageCipher.h"
#include "fuzz/FuzzKit.h"
#include "model/DataManager.h"
#include "model/SaveFiles.h"
#include "orvel/BuildConfig.h"

namespace {

std::string g_path;

// What the first load of each input did with the file.
struct Ways {
    long inputs = 0, salvaged = 0, salvagedWithLoss = 0, restored = 0, startedOver = 0;
    ~Ways() {
        std::fprintf(stderr,
                     "save_file: %ld inputs: %ld salvaged (%ld of them with rows lost), %ld "
                     "restored, %ld started over, %ld read as they were\n",
                     inputs, salvaged, salvagedWithLoss, restored, startedOver,
                     inputs - salvaged - restored - startedOver);
    }
} g_ways;

// A damaged file kept aside by the first load.
bool keptAside() {
    std::error_code ec;
    const std::filesystem::path path(g_path);
    const std::string prefix = path.filename().string() + ".damaged-";
    for (const auto& e : std::filesystem::directory_iterator(path.parent_path(), ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

std::string encrypted(const uint8_t* plain, size_t size) {
    static const eng::db::PageCipher cipher(
        eng::db::deriveFileKey(ORVEL_SAVE_KEY, std::strlen(ORVEL_SAVE_KEY)));
    size_t pageSize = size >= 24 ? eng::db::headerPageSize(plain + 16) : 0;
    if (pageSize == 0) pageSize = 4096;
    std::vector<uint8_t> in(plain, plain + size);
    in.resize((size + pageSize - 1) / pageSize * pageSize, 0);
    std::string out(in.size(), '\0');
    for (size_t at = 0, page = 1; at < in.size(); at += pageSize, ++page)
        cipher.encrypt(static_cast<uint32_t>(page), in.data() + at,
                       reinterpret_cast<uint8_t*>(out.data()) + at, pageSize);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    g_path = DataManager::getInstance()->getDbPath();
    DataManager::resetInstanceForTests();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string file =
        (data[0] & 1) ? encrypted(data + 1, size - 1) : fuzzkit::text(data + 1, size - 1);
    DataManager::resetInstanceForTests();
    if (!eng::FileUtils::writeAtomic(g_path, file)) return 0;

    DataManager* d = DataManager::getInstance();
    ++g_ways.inputs;
    using Kind = DataManager::SaveNotice::Kind;
    bool startedOver = false, restored = false, lost = false;
    while (auto notice = DataManager::takeSaveNotice()) {
        startedOver = startedOver || notice->kind == Kind::StartedOver;
        restored = restored || notice->kind == Kind::Restored;
        lost = lost || notice->kind == Kind::Salvaged;
    }
    if (startedOver) {
        ++g_ways.startedOver;
    } else if (restored) {
        ++g_ways.restored;
    } else if (keptAside()) {
        ++g_ways.salvaged;
        if (lost) ++g_ways.salvagedWithLoss;
        FUZZ_CHECK(savefiles::checkSave(g_path, false).health == savefiles::Health::Good);
    }
    (void)d->getSaveData();
    d->save();
    DataManager::restartInstanceForTests();
    (void)DataManager::getInstance()->getSaveData();
    return 0;
}
