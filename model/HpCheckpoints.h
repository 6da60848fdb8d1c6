#pragma once
// Monster hit points at every 500th area, each known once computed or read from the
// save. A value read from the save stays text until the game asks for it (a session
// asks for few of the thirty), and a computed one keeps its text once saved, so neither
// load() nor save() converts numbers that did not change.

#include <map>
#include <optional>
#include <string>

#include "model/Utils.h"

class HpCheckpoints {
public:
    // The value at `area`, or nullptr when it is not known (never set, or 0).
    const BigInt* find(int area);
    void set(int area, BigInt value);
    // A saved row's text. Canonical digits are kept as they are until asked for; any
    // other text is read now, as Utils::toBigInt reads it (0, and an error logged, when
    // it is not a number).
    void setText(int area, std::string text);
    // The text to save for `area`: "0" when it is not known.
    const std::string& text(int area);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::optional<BigInt> value;  // absent until the text is first read
        std::string text;             // empty until first asked for, once set from a value
    };
    std::map<int, Entry> entries_;
};
