/*
 * Keeps settings as text in one in-memory map and mirrors the whole map to a file. The first typed
 * read or write loads that file, which holds a header line and then one escaped, tab-separated
 * entry per line; it is accepted in full or not at all. Getters convert the stored text at each
 * call and give the caller's default when the key is absent or the text does not convert. Setters
 * turn their value into text and go through put(), which rewrites the entire file while auto-flush
 * is on.
 */
#include "engine/core/SettingsStore.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// ensureLoaded() compares the first line with this text exactly, so changing it makes existing
// files load as defaults.
constexpr const char* kHeader = "orvel-settings 1";

// Keys and values are written with \\, \t and \n escaped so one line is one entry.
std::string escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            // The escape character has to be escaped too: a backslash followed by the letter t
            // becomes two backslashes and t, which unescape() can tell from a real tab.
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

// Reverses escape(). A lone backslash at the end or an unknown letter after one gives nullopt, and
// ensureLoaded() then discards the whole file.
std::optional<std::string> unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out.push_back(s[i]);
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\':
                out.push_back('\\');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// The whole string must be the number: "12" gives 12, while "", "12px" and a value out of range
// for T give nullopt. from_chars ignores the locale, so a decimal point reads the same everywhere.
template <typename T>
std::optional<T> parseNumber(const std::string& s) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore s;
    return s;
}

std::string SettingsStore::filePath() const {
    return files().writablePath() + "settings.txt";
}

void SettingsStore::ensureLoaded() const {
    if (loaded_) return;
    // Set before reading, so a missing or damaged file is not parsed and logged again at each
    // access.
    loaded_ = true;
    values_.clear();
    std::string path = filePath();
    if (!FileUtils::isFile(path)) return;
    auto text = files().readText(path);
    if (!text) return;
    std::istringstream in(*text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        logError("settings file %s is not readable; using defaults", path.c_str());
        return;
    }
    // Entries gather in a local map, so a damaged line halfway through leaves values_ empty
    // instead of half filled.
    std::map<std::string, std::string> parsed;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // Tabs within a key are escaped, so the first raw tab is the separator. A line without one
        // counts as damaged.
        size_t tab = line.find('\t');
        auto key = unescape(line.substr(0, tab));
        auto value = tab == std::string::npos ? std::nullopt : unescape(line.substr(tab + 1));
        if (!key || !value) {
            logError("settings file %s has a damaged line; using defaults", path.c_str());
            return;
        }
        parsed[*key] = *value;
    }
    values_ = std::move(parsed);
}

std::optional<std::string> SettingsStore::raw(const std::string& key) const {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int SettingsStore::getInt(const std::string& key, int def) const {
    auto r = raw(key);
    if (!r) return def;
    return parseNumber<int>(*r).value_or(def);
}

int64_t SettingsStore::getInt64(const std::string& key, int64_t def) const {
    auto r = raw(key);
    if (!r) return def;
    return parseNumber<int64_t>(*r).value_or(def);
}

bool SettingsStore::getBool(const std::string& key, bool def) const {
    auto r = raw(key);
    if (!r) return def;
    if (*r == "true" || *r == "1") return true;
    if (*r == "false" || *r == "0") return false;
    return def;
}

float SettingsStore::getFloat(const std::string& key, float def) const {
    auto r = raw(key);
    if (!r) return def;
    return parseNumber<float>(*r).value_or(def);
}

double SettingsStore::getDouble(const std::string& key, double def) const {
    auto r = raw(key);
    if (!r) return def;
    return parseNumber<double>(*r).value_or(def);
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    return raw(key).value_or(def);
}

void SettingsStore::put(const std::string& key, std::string value) {
    // Loading has to come first: a load after the assignment would clear the map and lose the new
    // value.
    ensureLoaded();
    values_[key] = std::move(value);
    if (autoFlush_) flush();
}

void SettingsStore::setInt(const std::string& key, int value) {
    put(key, std::to_string(value));
}
void SettingsStore::setInt64(const std::string& key, int64_t value) {
    put(key, std::to_string(value));
}
void SettingsStore::setBool(const std::string& key, bool value) {
    put(key, value ? "true" : "false");
}
void SettingsStore::setFloat(const std::string& key, float value) {
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same float. It
    // adds no terminator, so `end` gives the length.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    put(key, std::string(buf, end));
}
void SettingsStore::setDouble(const std::string& key, double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    put(key, std::string(buf, end));
}
void SettingsStore::setString(const std::string& key, const std::string& value) {
    put(key, value);
}

void SettingsStore::remove(const std::string& key) {
    ensureLoaded();
    // Removing an absent key leaves the file untouched.
    if (values_.erase(key) != 0 && autoFlush_) flush();
}

bool SettingsStore::flush() {
    ensureLoaded();
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [k, v] : values_)
        out += escape(k) + "\t" + escape(v) + "\n";
    return FileUtils::writeAtomic(filePath(), out);
}

void SettingsStore::reload() {
    loaded_ = false;
    ensureLoaded();
}

}  // namespace eng
