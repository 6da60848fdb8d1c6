#pragma once
// Rendered text pictures by style and text, shared by every label that shows the same
// words; the least recently used pictures go when the cache passes its byte budget.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/render/TextLayout.h"

namespace eng {

class TextCache {
public:
    static TextCache& instance();

    // The picture, rendered now if it is not cached.
    TextImage get(const TextStyle& style, const std::string& text);

    void clear();
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    void setBudget(size_t bytes);
    size_t hits() const { return hits_; }
    size_t misses() const { return misses_; }

private:
    TextCache() = default;
    void trim();

    struct Entry {
        std::string key;
        TextImage image;
    };
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    size_t bytes_ = 0;
    size_t budget_ = 48u << 20;
    size_t hits_ = 0;
    size_t misses_ = 0;
};

}  // namespace eng
