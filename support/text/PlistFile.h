#pragma once
// A property list read from the resources (through the engine's file search paths) and
// parsed with libplist; owns the parsed tree.

#include <plist/plist.h>

#include <string>

class PlistFile {
public:
    // Reads and parses `name`. A file that is missing, is not a property list, or whose
    // root is not of `rootType` is logged and gives an empty PlistFile.
    static PlistFile read(const std::string& name, plist_type rootType);
    // Parses text already in memory; `name` is only used in log lines.
    static PlistFile parse(const std::string& data, const std::string& name, plist_type rootType);

    PlistFile() = default;
    PlistFile(PlistFile&& other) noexcept : root_(other.root_) { other.root_ = nullptr; }
    PlistFile& operator=(PlistFile&& other) noexcept;
    PlistFile(const PlistFile&) = delete;
    PlistFile& operator=(const PlistFile&) = delete;
    ~PlistFile();

    explicit operator bool() const { return root_ != nullptr; }
    // The root node, or null when empty; valid while this object lives.
    plist_t root() const { return root_; }

private:
    explicit PlistFile(plist_t root) : root_(root) {}

    plist_t root_ = nullptr;
};
