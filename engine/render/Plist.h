#pragma once
// Property lists (XML or binary, read with libplist) as a small value tree: sheets,
// particle files and any other plist the engine reads.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

class PlistValue {
public:
    enum class Type { None, Bool, Integer, Real, String, Array, Dict, Data };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue ofBool(bool v);
    static PlistValue ofInteger(int64_t v);
    static PlistValue ofReal(double v);
    static PlistValue ofString(std::string v);
    static PlistValue ofData(std::string bytes);
    static PlistValue ofArray(Array v);
    static PlistValue ofDict(Dict v);

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }

    // Scalars convert where that is natural: numbers from numeric strings and back,
    // booleans from numbers and "true"/"false".
    bool asBool(bool fallback = false) const;
    int64_t asInteger(int64_t fallback = 0) const;
    double asReal(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asReal(fallback)); }
    std::string asString(const std::string& fallback = "") const;

    const Array& asArray() const;
    const Dict& asDict() const;
    // A member of a dictionary, or a None value.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

private:
    Type type_ = Type::None;
    bool bool_ = false;
    int64_t int_ = 0;
    double real_ = 0;
    std::string string_;  // strings and data bytes
    std::shared_ptr<Array> array_;
    std::shared_ptr<Dict> dict_;
};

// Parses plist bytes; nullopt when they are not a property list.
std::optional<PlistValue> parsePlist(const std::string& bytes);
// Reads a plist through the resource search path; nullopt (logged once per name) when it
// is missing or malformed.
std::optional<PlistValue> readPlist(const std::string& name);

// The geometry strings of sheets: "{x,y}" and "{{x,y},{w,h}}"; nullopt when malformed.
std::optional<Vec2> parsePlistPoint(const std::string& text);
std::optional<Size> parsePlistSize(const std::string& text);
std::optional<Rect> parsePlistRect(const std::string& text);

}  // namespace eng
