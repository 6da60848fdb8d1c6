/*
 * Converts bytes to Base64 text and back through one alphabet string; the reverse table is built
 * from it at compile time, so the two directions cannot disagree. The encoder takes three bytes at
 * a time and pads what remains. The decoder pushes six bits per symbol into an accumulator, takes
 * a byte out whenever eight are pending, and checks padding and leftover bits once the text ends.
 */
#include "engine/core/Base64.h"

#include <array>

namespace eng::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t)
        v = -1;
    for (int i = 0; i < 64; ++i)
        t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kTable = makeTable();

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Returning nullopt_t lets decode() record the reason and leave in one statement.
std::nullopt_t fail(std::string* error, const char* why) {
    if (error != nullptr) *error = why;
    return std::nullopt;
}

}  // namespace

std::string encode(const uint8_t* data, size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    if (size - i == 1) {
        uint32_t v = uint32_t{data[i]} << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out += "==";
    } else if (size - i == 2) {
        uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<uint8_t>> decode(std::string_view text, std::string* error) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    int symbols = 0;  // data symbols in the current quantum
    int padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            // A complete quantum has reset symbols to 0, so "TWFu=" fails here.
            if (symbols < 2) return fail(error, "misplaced padding");
            ++padding;
            if (symbols + padding > 4) return fail(error, "too much padding");
            continue;
        }
        if (padding > 0) return fail(error, "data after padding");
        // The cast matters where char is signed: a byte above 127 would otherwise give a negative
        // index.
        int8_t v = kTable[static_cast<uint8_t>(c)];
        if (v < 0) return fail(error, "character outside the Base64 alphabet");
        // Old bits simply shift out of the top; only the low `bits` bits are pending, 6, 4, 2,
        // then 0 through a quantum.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xff));
        }
        symbols = (symbols + 1) % 4;
    }
    // "TQ=" fails with 2 + 1 = 3, while "TQ" passes because padding is 0.
    if (padding > 0 && symbols + padding != 4) return fail(error, "wrong padding");
    if (symbols == 1) return fail(error, "truncated input");
    // Bits left over after the last byte must be zero (canonical encoding).
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return fail(error, "non-zero trailing bits");
    return out;
}

}  // namespace eng::base64
