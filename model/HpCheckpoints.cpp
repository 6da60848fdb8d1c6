#include "model/HpCheckpoints.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

const std::string kUnknown = "0";

// Digits without a sign or leading zero: the text Utils::toText gives for the number.
// A row holds thousands of digits, so they are tested eight at a time: all eight bytes
// are digits when each has the high nibble 3 and stays there with 6 added.
bool isCanonicalPositive(const std::string& text) {
    if (text.empty() || text.front() < '1' || text.front() > '9') return false;
    constexpr uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
    constexpr uint64_t kThrees = 0x3030303030303030;
    constexpr uint64_t kSixes = 0x0606060606060606;
    const char* p = text.data();
    const size_t n = text.size();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if ((w & kHighNibbles) != kThrees || ((w + kSixes) & kHighNibbles) != kThrees) return false;
    }
    for (; i < n; ++i)
        if (p[i] < '0' || p[i] > '9') return false;
    return true;
}

}  // namespace

const BigInt* HpCheckpoints::find(int area) {
    auto it = entries_.find(area);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.value) e.value = Utils::toBigInt(e.text);
    return *e.value != 0 ? &*e.value : nullptr;
}

void HpCheckpoints::set(int area, BigInt value) {
    Entry& e = entries_[area];
    e.value = std::move(value);
    e.text.clear();
}

void HpCheckpoints::setText(int area, std::string text) {
    Entry& e = entries_[area];
    if (isCanonicalPositive(text)) {
        e.value.reset();
        e.text = std::move(text);
    } else {
        e.value = Utils::toBigInt(text);
        e.text.clear();
    }
}

const std::string& HpCheckpoints::text(int area) {
    auto it = entries_.find(area);
    if (it == entries_.end()) return kUnknown;
    Entry& e = it->second;
    if (e.value && *e.value == 0) return kUnknown;
    if (e.text.empty()) e.text = Utils::toText(*e.value);
    return e.text;
}
