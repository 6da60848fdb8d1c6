#include "model/HpCheckpoints.h"

#include <algorithm>
#include <utility>

namespace {

const std::string kUnknown = "0";

// Digits without a sign or leading zero: the text Utils::toText gives for the number.
bool isCanonicalPositive(const std::string& text) {
    return !text.empty() && text.front() >= '1' && text.front() <= '9' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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
