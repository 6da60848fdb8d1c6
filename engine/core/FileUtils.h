#pragma once
// Resource look-up along search paths, the writable directory, whole-file reads and
// atomic writes. Names are relative ("images/main.plist") unless absolute.
//
// Pictures per locale: a relative picture name (".png", ".jpg", ".jpeg") is looked for
// first as its locale's copy, the name with "_" and the locale code before the extension
// ("KivRes/KivNew.png" -> "KivRes/KivNew_en.png"), in every search path, and then as
// itself. The plain file is the edition's own; a locale that has no copy shows it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& instance();

    // Search paths, tried in order. Defaults: the build's generated resources, then the
    // source tree's resources/ (ORVEL_RESOURCES, a ':'-separated list, replaces them).
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The directory for saves and settings; created on demand. Ends with '/'. A relative
    // one is made absolute here, once, against the working folder of the call.
    void setWritablePath(const std::string& dir);
    const std::string& writablePath();

    // The locale whose picture copies are preferred (default: the edition's locale).
    void setLocale(const std::string& code) { locale_ = code; }
    const std::string& locale() const { return locale_; }
    // `name` with "_" + `code` before its extension when it is a picture, else "".
    static std::string localizedName(const std::string& name, const std::string& code);

    // Full path of a resource, or "" when no search path holds it (absolute names are
    // returned as they are when they exist); pictures follow the locale rule above.
    std::string fullPathFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }

    // The whole file, or nullopt (logged) when it is missing or unreadable.
    std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name) const;

    // Writes `data` to a temporary beside `path`, syncs it and renames it over `path`, so
    // a crash leaves either the old or the new file. False (logged) on failure.
    static bool writeAtomic(const std::string& path, const std::string& data);
    static bool isFile(const std::string& path);
    static bool makeDirs(const std::string& dir);

private:
    FileUtils();

    std::string findInSearchPaths(const std::string& name) const;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::string locale_;
};

inline FileUtils& files() {
    return FileUtils::instance();
}

// The default writable directory of the desktop game: $XDG_DATA_HOME/orvel, else
// ~/.local/share/orvel.
std::string defaultDataDir();

}  // namespace eng
