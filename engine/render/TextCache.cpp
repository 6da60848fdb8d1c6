/*
 * Keeps rendered text in a list ordered by last use, with an index of list iterators for lookup.
 * get() moves a hit to the front or renders and adds a miss, then trim() drops entries from the
 * back; list, index and byte count must change together.
 */
#include "engine/render/TextCache.h"

namespace eng {
namespace {

size_t bytesOf(const TextImage& image) {
    return static_cast<size_t>(image.width) * image.height * 4;
}

}  // namespace

TextCache& TextCache::instance() {
    static TextCache* cache = new TextCache();
    return *cache;
}

TextImage TextCache::get(const TextStyle& style, const std::string& text) {
    std::string key = style.key();
    // The separator keeps the end of the style apart from the start of the text.
    key += '\x1f';
    key += text;
    auto it = index_.find(key);
    if (it != index_.end()) {
        ++hits_;
        // splice() relinks the node without copying, so the iterator in index_ stays valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->image;
    }
    ++misses_;
    TextImage image = rasterizeText(style, text);
    entries_.push_front(Entry{key, image});
    index_[key] = entries_.begin();
    bytes_ += bytesOf(image);
    trim();
    return image;
}

void TextCache::trim() {
    // The newest entry stays even when it alone is over budget.
    while (bytes_ > budget_ && entries_.size() > 1) {
        Entry& last = entries_.back();
        bytes_ -= bytesOf(last.image);
        index_.erase(last.key);
        entries_.pop_back();
    }
}

void TextCache::setBudget(size_t bytes) {
    budget_ = bytes;
    trim();
}

void TextCache::clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace eng
