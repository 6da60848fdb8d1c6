/*
 * Turns resource names into paths by trying a list of folders in order, reads the files it finds
 * whole into memory, and replaces files on disk in one step. Folders pass through withSlash before
 * they are stored, so a lookup can simply join folder and name. The read methods report failure as
 * a log line plus nullopt. The writable folder is kept apart from the search list and is settled
 * on first use unless it was set before.
 */
#include "engine/core/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "orvel/BuildConfig.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// An empty string stays empty; adding the slash would turn it into the root folder.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// The writable folder as an absolute path, resolved against the working folder of the
// moment: names under it are read back through the search-path lookup, which takes a name
// without a leading '/' for a resource.
std::string absoluteDir(const std::string& dir) {
    if (dir.empty() || dir.front() == '/') return withSlash(dir);
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    if (ec) {
        logError("cannot resolve the folder %s: %s", dir.c_str(), ec.message().c_str());
        return withSlash(dir);
    }
    return withSlash(absolute.lexically_normal().string());
}

template <typename Out>
std::optional<Out> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buf;
    // An empty file sets the fail bit on buf, not on in, so it yields an empty value and not
    // nullopt.
    buf << in.rdbuf();
    if (in.bad()) return std::nullopt;
    std::string s = buf.str();
    if constexpr (std::is_same_v<Out, std::string>) {
        return s;
    } else {
        return Out(s.begin(), s.end());
    }
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

FileUtils::FileUtils() : locale_(ORVEL_LOCALE) {
#if defined(ORVEL_BUILD_RESOURCES) && defined(ORVEL_SOURCE_RESOURCES)
    searchPaths_ = {withSlash(ORVEL_BUILD_RESOURCES), withSlash(ORVEL_SOURCE_RESOURCES)};
#endif
    if (const char* env = std::getenv("ORVEL_RESOURCES"); env != nullptr && *env != '\0') {
        // The variable replaces the built-in folders instead of adding to them. "a::b" gives "a/"
        // and "b/"; the empty part is dropped because it would search the working folder.
        searchPaths_.clear();
        std::stringstream ss(env);
        for (std::string part; std::getline(ss, part, ':');) {
            if (!part.empty()) searchPaths_.push_back(withSlash(part));
        }
    }
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& p : paths)
        searchPaths_.push_back(withSlash(std::move(p)));
}

// Earlier folders win, so a folder added at the front overrides files of the same name in the
// others.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), withSlash(path));
    } else {
        searchPaths_.push_back(withSlash(path));
    }
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = absoluteDir(dir);
}

const std::string& FileUtils::writablePath() {
    if (writablePath_.empty()) writablePath_ = absoluteDir(defaultDataDir());
    // Done on every call, so a folder deleted while the game runs comes back. A failure is only
    // logged, and the path is returned all the same.
    makeDirs(writablePath_);
    return writablePath_;
}

// Builds the name of an image's language variant: "ui/title.png" with "de" gives
// "ui/title_de.png". An empty result means there is no variant to look for.
std::string FileUtils::localizedName(const std::string& name, const std::string& code) {
    if (code.empty()) return {};
    const size_t dot = name.rfind('.');
    // A dot followed by a slash belongs to a folder, as in "v1.2/title", and is not an extension.
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return {};
    std::string ext = name.substr(dot);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") return {};
    // Takes the extension from the original name, not the lowercased copy, so "A.PNG" becomes
    // "A_de.PNG" and still matches on a case-sensitive file system.
    return name.substr(0, dot) + "_" + code + name.substr(dot);
}

std::string FileUtils::findInSearchPaths(const std::string& name) const {
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isFile(candidate)) return candidate;
    }
    return {};
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isFile(name) ? name : std::string{};
    // The variant is sought in all folders before the plain name, so a localized image in the last
    // folder beats a plain one in the first. Absolute names have already returned and are never
    // localized.
    if (std::string local = localizedName(name, locale_); !local.empty()) {
        if (std::string path = findInSearchPaths(local); !path.empty()) return path;
    }
    return findInSearchPaths(name);
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    std::string path = fullPathFor(name);
    if (path.empty()) {
        logError("file not found: %s", name.c_str());
        return std::nullopt;
    }
    auto data = readWhole<std::string>(path);
    if (!data) logError("cannot read %s", path.c_str());
    return data;
}

std::optional<std::vector<uint8_t>> FileUtils::readBytes(const std::string& name) const {
    std::string path = fullPathFor(name);
    if (path.empty()) {
        logError("file not found: %s", name.c_str());
        return std::nullopt;
    }
    auto data = readWhole<std::vector<uint8_t>>(path);
    if (!data) logError("cannot read %s", path.c_str());
    return data;
}

// Writes the data to a neighbour file and renames it over the target, so readers see either the
// old content or the new. When a step up to the rename fails, the target keeps its old content.
bool FileUtils::writeAtomic(const std::string& path, const std::string& data) {
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // write may take only part of the data: of 10000 bytes it might accept 4096, and the loop
        // goes on with the remaining 5904. A call interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            logError("cannot write %s: %s", tmp.c_str(), std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a power loss could leave the new
    // name on incomplete content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        logError("cannot sync %s: %s", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        logError("cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so failing to open the folder does not turn the
    // result into a failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FileUtils::isFile(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file counts, while folders and missing
    // paths do not.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::makeDirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        logError("cannot create directory %s: %s", dir.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

std::string defaultDataDir() {
    // A relative XDG_DATA_HOME is ignored. Without HOME the result starts with "./", which
    // absoluteDir later resolves against the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::string(xdg) + "/orvel";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/orvel";
}

}  // namespace eng
