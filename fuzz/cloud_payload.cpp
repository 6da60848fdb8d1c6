// The cloud payload as the Java side delivers it, through DataManager::cloudLoad, on a
// record loaded from a first start's save; first through inspectSave, as the import
// window shows a pasted save. A payload loads exactly when it inspects as a save, and one
// that does not load leaves the save file as it was.

#include <cstdint>
#include <string>

#include "engine/core/FileUtils.h"
#include "fuzz/FuzzKit.h"
#include "model/DataManager.h"

namespace {

std::string g_path;
std::string g_firstStart;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    DataManager::resetInstanceForTests();
    g_path = DataManager::getInstance()->getDbPath();
    g_firstStart = fuzzkit::fileText(g_path);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataManager* d = DataManager::getInstance();
    // Each input starts from the first start's save.
    if (fuzzkit::fileText(g_path) != g_firstStart) {
        FUZZ_CHECK(eng::FileUtils::writeAtomic(g_path, g_firstStart));
        d->load();
    }
    const std::string payload = fuzzkit::text(data, size);
    std::string why;
    const bool inspects = d->inspectSave(payload, &why).has_value();
    const bool loaded = d->cloudLoad(payload);
    FUZZ_CHECK(loaded == inspects);
    FUZZ_CHECK(loaded || fuzzkit::fileText(g_path) == g_firstStart);
    (void)d->getSaveData();
    return 0;
}
