// Test entry of the model layer: every run gets its own writable directory, so the
// settings store and the save database never touch the player's data or another run's.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    std::string pattern = (std::filesystem::temp_directory_path() / "orvel-model-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        perror("mkdtemp");
        return 2;
    }
    eng::files().setWritablePath(pattern);
    eng::settings().reload();

    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return rc;
}
