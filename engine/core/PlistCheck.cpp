#include "engine/core/PlistCheck.h"

#include <cstdint>
#include <cstring>

namespace eng {
namespace {

uint64_t bigEndian(const uint8_t* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

// The object kind (high nibble of the marker) of UTF-16 strings: libplist converts them to
// UTF-8 whole, NULs included. (ASCII strings end at their first NUL as they are read.)
constexpr unsigned kUtf16 = 0x6;

}  // namespace

bool plistHasNulText(const char* bytes, size_t size) {
    constexpr size_t kTrailer = 32;
    const auto* d = reinterpret_cast<const uint8_t*>(bytes);
    if (size < 8 || std::memcmp(d, "bplist00", 8) != 0) return std::memchr(d, 0, size) != nullptr;
    if (size < 8 + kTrailer) return false;
    // Trailer: 6 unused bytes, offset size, reference size, object count, top object,
    // offset table position (the last three 8 bytes each, big-endian).
    const uint8_t* trailer = d + size - kTrailer;
    const size_t offsetSize = trailer[6];
    const uint64_t count = bigEndian(trailer + 8, 8);
    const uint64_t table = bigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || table >= size || count > (size - table) / offsetSize)
        return false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t at = bigEndian(d + table + i * offsetSize, offsetSize);
        if (at >= size) continue;
        const unsigned kind = d[at] >> 4;
        if (kind != kUtf16) continue;
        uint64_t length = d[at] & 0x0f;
        uint64_t p = at + 1;
        if (length == 0x0f) {  // the length follows as an integer object
            if (p >= size || (d[p] >> 4) != 0x1) continue;
            const size_t n = size_t{1} << (d[p] & 0x0f);
            if (n > 8 || n >= size - p) continue;
            length = bigEndian(d + p + 1, n);
            p += 1 + n;
        }
        if (p > size || length > (size - p) / 2) continue;
        for (uint64_t k = 0; k < length; ++k)
            if (d[p + 2 * k] == 0 && d[p + 2 * k + 1] == 0) return true;
    }
    return false;
}

}  // namespace eng
