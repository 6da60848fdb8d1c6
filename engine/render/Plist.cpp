/*
 * Turns property list bytes into a tree of PlistValue that no longer depends on libplist.
 * readPlist finds and reads the file and passes its bytes to parsePlist, which has libplist build
 * its own tree, copies that with the recursive convert and frees it. Reading a value of the wrong
 * kind is no error: scalar getters return the caller's fallback, and container lookups return
 * shared empty objects, so lookups can be chained without checks. Copies of a value share their
 * array or dictionary. The geometry parsers work apart from the tree, on text alone.
 */
#include "engine/render/Plist.h"

#include <plist/plist.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/PlistCheck.h"

namespace eng {
namespace {

// The root has depth 0, and a node at depth 65 becomes None together with all below it, which
// bounds the recursion on deeply nested input.
PlistValue convert(plist_t node, int depth) {
    if (node == nullptr || depth > 64) return {};
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return PlistValue::ofBool(v != 0);
        }
        case PLIST_UINT: {
            // libplist keeps every integer here; negative ones as two's complement.
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            // The cast brings the sign back: 0xffffffffffffffff becomes -1.
            return PlistValue::ofInteger(static_cast<int64_t>(v));
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return PlistValue::ofReal(v);
        }
        case PLIST_STRING: {
            char* s = nullptr;
            // libplist hands out its own allocation, which must be freed here once ofString has
            // its copy.
            plist_get_string_val(node, &s);
            PlistValue v = PlistValue::ofString(s != nullptr ? s : "");
            std::free(s);
            return v;
        }
        case PLIST_ARRAY: {
            PlistValue::Array out;
            uint32_t n = plist_array_get_size(node);
            out.reserve(n);
            // An item that cannot be converted is still added, as None, so indexes match those in
            // the plist.
            for (uint32_t i = 0; i < n; ++i)
                out.push_back(convert(plist_array_get_item(node, i), depth + 1));
            return PlistValue::ofArray(std::move(out));
        }
        case PLIST_DICT: {
            PlistValue::Dict out;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            // A null key is the end mark. The key is an allocation to free on each round, while
            // the value still belongs to the dictionary and must not be freed.
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, it, &key, &value);
                if (key == nullptr) break;
                out[key] = convert(value, depth + 1);
                std::free(key);
            }
            std::free(it);
            return PlistValue::ofDict(std::move(out));
        }
        case PLIST_DATA: {
            char* bytes = nullptr;
            uint64_t len = 0;
            plist_get_data_val(node, &bytes, &len);
            // The explicit length keeps zero bytes inside the data.
            PlistValue v = PlistValue::ofData(std::string(bytes != nullptr ? bytes : "", len));
            std::free(bytes);
            return v;
        }
        // Other node types, such as dates, become None without failing the whole plist.
        default:
            return {};
    }
}

// Numbers separated by commas inside any braces: "{{1,2},{3,4}}" → 1 2 3 4.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p != '\0') {
        // Nesting is not checked, so "1,2" reads like "{1,2}"; the callers judge the shape by the
        // count of numbers.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        errno = 0;
        float v = std::strtof(p, &end);
        // Text that is no number, or one out of float range, drops the numbers already read too.
        // The empty result then fails the callers' count check.
        if (end == p || errno != 0) return {};
        out.push_back(v);
        p = end;
    }
    return out;
}

// A single static None lets operator[] return a reference even when there is no such member.
const PlistValue& none() {
    static const PlistValue v;
    return v;
}

}  // namespace

PlistValue PlistValue::ofBool(bool v) {
    PlistValue p;
    p.type_ = Type::Bool;
    p.bool_ = v;
    return p;
}
PlistValue PlistValue::ofInteger(int64_t v) {
    PlistValue p;
    p.type_ = Type::Integer;
    p.int_ = v;
    return p;
}
PlistValue PlistValue::ofReal(double v) {
    PlistValue p;
    p.type_ = Type::Real;
    p.real_ = v;
    return p;
}
PlistValue PlistValue::ofString(std::string v) {
    PlistValue p;
    p.type_ = Type::String;
    p.string_ = std::move(v);
    return p;
}
PlistValue PlistValue::ofData(std::string bytes) {
    PlistValue p;
    p.type_ = Type::Data;
    p.string_ = std::move(bytes);
    return p;
}
PlistValue PlistValue::ofArray(Array v) {
    PlistValue p;
    p.type_ = Type::Array;
    p.array_ = std::make_shared<Array>(std::move(v));
    return p;
}
PlistValue PlistValue::ofDict(Dict v) {
    PlistValue p;
    p.type_ = Type::Dict;
    p.dict_ = std::make_shared<Dict>(std::move(v));
    return p;
}

// Strings match exactly, including case: "yes" gives the fallback.
bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Integer:
            return int_ != 0;
        case Type::Real:
            return real_ != 0;
        case Type::String:
            if (string_ == "true" || string_ == "YES" || string_ == "1") return true;
            if (string_ == "false" || string_ == "NO" || string_ == "0") return false;
            return fallback;
        default:
            return fallback;
    }
}

int64_t PlistValue::asInteger(int64_t fallback) const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? 1 : 0;
        case Type::Integer:
            return int_;
        case Type::Real: {
            // Whole part, saturating; NaN has none.
            constexpr double kLimit = 9223372036854775808.0;  // 2^63
            if (std::isnan(real_)) return fallback;
            // The range is tested first because casting a double outside it is undefined. 2^63 is
            // exact as a double while the largest int64_t is not, hence >= against the limit.
            if (real_ >= kLimit) return std::numeric_limits<int64_t>::max();
            if (real_ <= -kLimit) return std::numeric_limits<int64_t>::min();
            return static_cast<int64_t>(real_);
        }
        case Type::String: {
            char* end = nullptr;
            long long v = std::strtoll(string_.c_str(), &end, 10);
            // A leading number is enough: "12px" gives 12 and "3.9" gives 3, while "px" gives the
            // fallback.
            return end != string_.c_str() ? v : fallback;
        }
        default:
            return fallback;
    }
}

double PlistValue::asReal(double fallback) const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? 1 : 0;
        case Type::Integer:
            // Integers beyond 2^53 may be rounded here.
            return static_cast<double>(int_);
        case Type::Real:
            return real_;
        case Type::String: {
            char* end = nullptr;
            double v = std::strtod(string_.c_str(), &end);
            return end != string_.c_str() ? v : fallback;
        }
        default:
            return fallback;
    }
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (type_) {
        case Type::String:
        case Type::Data:
            return string_;
        case Type::Integer:
            return std::to_string(int_);
        case Type::Real:
            // %g keeps six significant digits, so 1234567.0 becomes "1.23457e+06".
            return formatString("%g", real_);
        case Type::Bool:
            return bool_ ? "true" : "false";
        default:
            return fallback;
    }
}

// Any other type yields the static empty array, so callers can loop without testing the type.
const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    return array_ ? *array_ : empty;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    return dict_ ? *dict_ : empty;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (!dict_) return none();
    auto it = dict_->find(key);
    return it == dict_->end() ? none() : it->second;
}

// True also for a key whose value became None, which operator[] alone cannot tell from a missing
// key.
bool PlistValue::has(const std::string& key) const {
    return dict_ && dict_->count(key) != 0;
}

std::optional<PlistValue> parsePlist(const std::string& bytes) {
    // The length is passed to libplist as 32 bits, so longer input is refused before the cast
    // could cut it.
    if (bytes.empty() || bytes.size() > 0xffffffffu) return std::nullopt;
    if (plistHasNulText(bytes.data(), bytes.size())) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    // A root still null after the call is the sign of failure.
    if (root == nullptr) return std::nullopt;
    PlistValue v = convert(root, 0);
    // convert has copied everything by now, so the libplist tree can go.
    plist_free(root);
    return v;
}

std::optional<PlistValue> readPlist(const std::string& name) {
    std::string path = files().fullPathFor(name);
    if (path.empty()) {
        // The three failures share one key per name, so a name is logged once whichever comes
        // first.
        logErrorOnce("plist:" + name, "plist '%s' not found", name.c_str());
        return std::nullopt;
    }
    auto bytes = files().readText(path);
    if (!bytes) {
        logErrorOnce("plist:" + name, "plist '%s' cannot be read", name.c_str());
        return std::nullopt;
    }
    auto v = parsePlist(*bytes);
    if (!v) logErrorOnce("plist:" + name, "plist '%s' is malformed", name.c_str());
    return v;
}

std::optional<Vec2> parsePlistPoint(const std::string& text) {
    auto n = numbersIn(text);
    if (n.size() != 2) return std::nullopt;
    return Vec2{n[0], n[1]};
}

std::optional<Size> parsePlistSize(const std::string& text) {
    auto n = numbersIn(text);
    if (n.size() != 2) return std::nullopt;
    return Size{n[0], n[1]};
}

// "{{1,2},{3,4}}" gives origin (1, 2) and size 3 by 4; three or five numbers give nullopt.
std::optional<Rect> parsePlistRect(const std::string& text) {
    auto n = numbersIn(text);
    if (n.size() != 4) return std::nullopt;
    return Rect{n[0], n[1], n[2], n[3]};
}

}  // namespace eng
