#pragma once
// The persisted fields of the record, described once each: the row key (or the pattern
// of a list's keys), where the values live in the record, the default text, and the
// field's position in the load order and in the save order. load(), getSaveData() and
// the record's defaults all walk one table of these (DataManagerSave.cpp); the checks
// below run on it at compile time, so a field without a place in either order does not
// build.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "model/HpCheckpoints.h"
#include "model/Utils.h"

class DataManager;

namespace persist {

// Hit-point checkpoints by area: rows at multiples of 500, only up to the first unknown
// one when saved.
using Checkpoints = HpCheckpoints;

// One value of the record; its type is the kind of the row: an int, a big integer, a
// text, seconds (a float read as a real number and saved as its integer part), or a
// whole checkpoint map.
using Cell = std::variant<int*, BigInt*, std::string*, float*, Checkpoints*>;
using CellOf = Cell (*)(DataManager&, int index);

// The load position of a field that is saved but never read back.
constexpr int kNotLoaded = -1;
// The default text of the language row: the device's language.
constexpr const char* kDeviceLanguage = nullptr;

// A scalar, a list of rows, or a checkpoint map.
enum class Shape { Scalar, List, Map };

struct Field {
    Shape shape;
    const char* key;  // a list's pattern has one "%d", replaced by the row's index
    // A list walks `count` indices with `per` rows each, at index i * per + k.
    int count;
    int per;
    CellOf cell;
    const char* defaultValue;
    // Rows are loaded and saved by rising position. Lists at the same position are
    // walked together, index by index: the rows of index 0 of each, then of index 1 ...
    int loadPos;
    int savePos;
};

// The first fault of a table, or nullptr: every position of an order is used, without
// gaps; only lists of the same length share a position; keys are unique.
template <std::size_t N>
constexpr const char* firstFault(const std::array<Field, N>& fields) {
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i].loadPos < kNotLoaded) return "a bad load position";
        if (fields[i].savePos < 0) return "a field without a save position";
        for (std::size_t j = i + 1; j < N; ++j)
            if (std::string_view(fields[i].key) == fields[j].key) return "a key listed twice";
    }
    for (int Field::*pos : {&Field::loadPos, &Field::savePos}) {
        int last = -1;
        for (const Field& f : fields)
            last = f.*pos > last ? f.*pos : last;
        for (int p = 0; p <= last; ++p) {
            const Field* first = nullptr;
            for (const Field& f : fields) {
                if (f.*pos != p) continue;
                if (first == nullptr) {
                    first = &f;
                } else if (f.shape != Shape::List || first->shape != Shape::List ||
                           f.count != first->count) {
                    return "a position shared by fields that are not lists of one length";
                }
            }
            if (first == nullptr) return "a position that no field takes";
        }
    }
    return nullptr;
}

// The indices of the fields in the order of `pos` (table order within a position); the
// fields not in that order come last as -1.
template <std::size_t N>
constexpr std::array<int, N> orderOf(const std::array<Field, N>& fields, int Field::*pos) {
    std::array<int, N> order{};
    std::size_t n = 0;
    for (int p = 0; n < N; ++p) {
        bool any = false;
        for (std::size_t i = 0; i < N; ++i) {
            if (fields[i].*pos != p) continue;
            order[n++] = static_cast<int>(i);
            any = true;
        }
        if (!any) break;
    }
    for (; n < N; ++n)
        order[n] = -1;
    return order;
}

}  // namespace persist
