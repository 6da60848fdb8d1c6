#pragma once
// A fresh empty folder under the system's temporary directory, removed with everything in
// it when the owner goes; DataDir also makes it the game's writable folder (settings file
// and save database) and reloads the settings from it.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"

namespace testkit {

class TempDir {
public:
    // `prefix` names the folder ("orvel-battle" gives /tmp/orvel-battle-XXXXXX).
    explicit TempDir(const std::string& prefix = "orvel-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    bool ok() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

class DataDir : public TempDir {
public:
    explicit DataDir(const std::string& prefix = "orvel-data") : TempDir(prefix) {
        if (!ok()) return;
        eng::files().setWritablePath(str());
        eng::settings().reload();
    }
};

}  // namespace testkit
