/*
 * Turns property list text into a tree with a single owner: read fetches the text and hands it to
 * parse, which wraps the root only after its checks pass. Moves clear the source, so plist_free
 * runs once per tree.
 */
#include "support/text/PlistFile.h"

#include <cstdint>
#include <limits>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/PlistCheck.h"

namespace {

const char* typeName(plist_type type) {
    switch (type) {
        case PLIST_DICT:
            return "dictionary";
        case PLIST_ARRAY:
            return "array";
        default:
            return "value";
    }
}

}  // namespace

PlistFile PlistFile::read(const std::string& name, plist_type rootType) {
    auto data = eng::files().readText(name);  // logs a missing file
    if (!data) return {};
    return parse(*data, name, rootType);
}

PlistFile PlistFile::parse(const std::string& data, const std::string& name, plist_type rootType) {
    // The size limit protects the cast below: a length beyond 32 bits would be cut and only part
    // of the text parsed.
    if (data.empty() || data.size() > std::numeric_limits<uint32_t>::max() ||
        eng::plistHasNulText(data.data(), data.size())) {
        eng::logError("%s: not a property list", name.c_str());
        return {};
    }
    plist_t root = nullptr;
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
    if (root == nullptr) {
        eng::logError("%s: not a property list", name.c_str());
        return {};
    }
    if (plist_get_node_type(root) != rootType) {
        eng::logError("%s: the root is not a %s", name.c_str(), typeName(rootType));
        // No PlistFile owns the tree yet, so this path must free it itself.
        plist_free(root);
        return {};
    }
    return PlistFile(root);
}

PlistFile& PlistFile::operator=(PlistFile&& other) noexcept {
    // Without this test a self-move would free the tree and leave the object empty.
    if (this != &other) {
        if (root_ != nullptr) plist_free(root_);
        root_ = other.root_;
        other.root_ = nullptr;
    }
    return *this;
}

PlistFile::~PlistFile() {
    if (root_ != nullptr) plist_free(root_);
}
