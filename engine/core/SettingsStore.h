#pragma once
// The key-value settings store: typed reads with defaults, writes that reach the disk
// atomically (one file, "settings.txt", in the writable directory).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace eng {

class SettingsStore {
public:
    static SettingsStore& instance();

    int getInt(const std::string& key, int def = 0) const;
    int64_t getInt64(const std::string& key, int64_t def = 0) const;
    bool getBool(const std::string& key, bool def = false) const;
    float getFloat(const std::string& key, float def = 0.0f) const;
    double getDouble(const std::string& key, double def = 0.0) const;
    std::string getString(const std::string& key, const std::string& def = {}) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    void setInt(const std::string& key, int value);
    void setInt64(const std::string& key, int64_t value);
    void setBool(const std::string& key, bool value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // With auto-flush on (the default) every set is written at once; otherwise only here.
    bool flush();
    void setAutoFlush(bool on) { autoFlush_ = on; }

    // Drops what is in memory and reads the file again (a restart, in tests).
    void reload();
    std::string filePath() const;

private:
    SettingsStore() = default;
    void ensureLoaded() const;
    void put(const std::string& key, std::string value);
    std::optional<std::string> raw(const std::string& key) const;

    mutable bool loaded_ = false;
    mutable std::map<std::string, std::string> values_;
    bool autoFlush_ = true;
};

inline SettingsStore& settings() {
    return SettingsStore::instance();
}

}  // namespace eng
