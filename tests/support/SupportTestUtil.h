#pragma once
// Helpers for the support tests: file search paths pointed at fixtures.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileUtils.h"

namespace supporttest {

inline std::string sourcePath(const std::string& rel) {
    return std::string(ORVEL_TEST_SOURCE_DIR) + "/" + rel;
}

// Replaces the resource search paths while it lives.
class SearchPaths {
public:
    explicit SearchPaths(std::vector<std::string> paths) : saved_(eng::files().searchPaths()) {
        eng::files().setSearchPaths(std::move(paths));
    }
    ~SearchPaths() { eng::files().setSearchPaths(saved_); }
    SearchPaths(const SearchPaths&) = delete;
    SearchPaths& operator=(const SearchPaths&) = delete;

private:
    std::vector<std::string> saved_;
};

}  // namespace supporttest
