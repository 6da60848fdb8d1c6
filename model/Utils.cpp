#include "model/Utils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

constexpr int kSecondsPerDay = 86400;

// A tm counts years from 1900 and months from 0, so year 124, month 2, day 5 becomes 20240305. For
// four-digit years, comparing two such numbers compares the dates.
int dateNumber(const std::tm& tm) {
    return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

std::string dateTimeText(const std::tm& tm) {
    char buf[64];
    // strftime returns 0 when the text does not fit, which gives an empty string here instead of
    // unfinished buffer contents.
    size_t n = std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
    return std::string(buf, n);
}

std::string dateText(const std::tm& tm) {
    char buf[32];
    size_t n = std::strftime(buf, sizeof buf, "%Y/%m/%d", &tm);
    return std::string(buf, n);
}

// 10^0 ... 10^19.
constexpr auto kPowersOfTen = [] {
    std::array<uint64_t, 20> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// The value of at most nineteen decimal digits (already checked), eight at a time where
// the byte order allows: the bytes are combined in pairs, fours, then eights.
uint64_t decimalValue(std::string_view digits) {
    uint64_t v = 0;
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= digits.size(); i += 8) {
            uint64_t eight;
            std::memcpy(&eight, digits.data() + i, 8);
            eight -= 0x3030303030303030ULL;
            eight = (eight * 10 + (eight >> 8)) & 0x00ff00ff00ff00ffULL;
            eight = (eight * 100 + (eight >> 16)) & 0x0000ffff0000ffffULL;
            eight = (eight * 10000 + (eight >> 32)) & 0xffffffffULL;
            v = v * 100'000'000ULL + eight;
        }
    }
    for (; i < digits.size(); ++i)
        v = v * 10 + static_cast<uint64_t>(digits[i] - '0');
    return v;
}

}  // namespace

// --- Conversions -------------------------------------------------------------------------

bool Utils::tryParseBigInt(std::string_view text, BigInt& out) {
    bool negative = !text.empty() && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty()) return false;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // The library reads a leading 0 as octal; saved text is decimal, so drop the zeros.
    size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        out = 0;
        return true;
    }
    digits.remove_prefix(first);
    if (digits.size() <= 18) {
        const auto v = static_cast<int64_t>(decimalValue(digits));
        out = negative ? -v : v;
        return true;
    }
    // Nineteen digits at a time into 64-bit limbs, least significant first: one pass of
    // multiply-adds over the limbs per chunk, then one import into the number.
    __extension__ using Wide = unsigned __int128;
    constexpr int kChunkDigits = 19;  // 10^19 < 2^64
    // Room for about 1,200 digits on the stack; longer texts take the heap.
    const size_t most = digits.size() / kChunkDigits + 1;
    uint64_t local[64];
    std::vector<uint64_t> heap(most > std::size(local) ? most : 0);
    uint64_t* limbs = heap.empty() ? local : heap.data();
    size_t used = 0;
    size_t len = digits.size() % kChunkDigits;
    if (len == 0) len = kChunkDigits;
    for (size_t at = 0; at < digits.size(); at += len, len = kChunkDigits) {
        const uint64_t chunk = decimalValue(digits.substr(at, len));
        const uint64_t scale = kPowersOfTen[len];
        uint64_t carry = chunk;
        for (size_t i = 0; i < used; ++i) {
            const Wide t = static_cast<Wide>(limbs[i]) * scale + carry;
            limbs[i] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        if (carry != 0) limbs[used++] = carry;
    }
    BigInt v;
    boost::multiprecision::import_bits(v, limbs, limbs + used, 64, false);
    if (negative) v = -v;
    out = std::move(v);
    return true;
}

BigInt Utils::toBigInt(std::string_view text) {
    BigInt v;
    if (text.empty()) return v;
    if (!tryParseBigInt(text, v)) {
        // A string_view need not end in a null character, so the length is passed along; it is
        // capped at 80 to keep the log line short.
        eng::logError("not a decimal integer: \"%.*s\"; read as 0",
                      static_cast<int>(std::min<size_t>(text.size(), 80)), text.data());
        return BigInt(0);
    }
    return v;
}

std::string Utils::toText(const BigInt& value) {
    return value.str();
}

double Utils::toDouble(const BigInt& value) {
    return value.convert_to<double>();
}

BigInt Utils::fromDouble(double value) {
    if (!std::isfinite(value)) {
        eng::logError("cannot take a big integer from a non-finite number; using 0");
        return BigInt(0);
    }
    // Drops the fraction toward zero: 2.7 gives 2 and -2.7 gives -2.
    return BigInt(std::trunc(value));
}

BigDecimal Utils::toBigDecimal(const BigInt& value) {
    return BigDecimal(value);
}

int64_t Utils::toInt64(const BigDecimal& value) {
    // NaN fails both comparisons below and would reach the conversion, so it has to be sorted out
    // first.
    if (boost::multiprecision::isnan(value)) return 0;
    if (value >= BigDecimal(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (value <= BigDecimal(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return boost::multiprecision::trunc(value).convert_to<int64_t>();
}

BigInt Utils::pow(const BigInt& base, unsigned exponent) {
    return boost::multiprecision::pow(base, exponent);
}

// --- Number display ----------------------------------------------------------------------

namespace {

// 10^n, kept per thread: labels ask for the same few hundred powers every frame.
const BigInt& powerOfTen(size_t n) {
    thread_local std::vector<BigInt> powers{BigInt(1)};
    while (powers.size() <= n)
        powers.push_back(powers.back() * 10);
    return powers[n];
}

// The number of decimal digits of a positive value, from its bit length: 2^(bits-1) has
// floor((bits-1) log10 2) + 1 digits and the value at most one more.
size_t decimalDigits(const BigInt& value) {
    const auto bits = static_cast<size_t>(boost::multiprecision::msb(value)) + 1;
    const auto low = static_cast<size_t>(static_cast<double>(bits - 1) * 0.30102999566398120) + 1;
    return value >= powerOfTen(low) ? low + 1 : low;
}

}  // namespace

std::string Utils::formatNumberK(const BigInt& value) {
    if (value.sign() < 0) return "-" + formatNumberK(-value);
    if (value < 1000) return value.str();

    // The largest power 1000^i not above the value follows from the digit count alone, and
    // the quotient by it is the leading digits, so only those and the count are computed,
    // not the whole decimal text.
    const size_t len = decimalDigits(value);
    const size_t last = en.size() - 1;
    const size_t i = std::min((len - 1) / 3, last);
    const size_t qLen = len - 3 * i;
    const size_t shown = qLen <= 3 ? qLen + 2 : 3;                        // digits the label shows
    const std::string d = BigInt(value / powerOfTen(len - shown)).str();  // exactly `shown` digits

    std::string out;
    if (qLen <= 3) {
        out.reserve(qLen + 1 + 2 + en[i].size());
        out.append(d, 0, qLen);
        out.push_back('.');
        out.append(d, qLen, 2);
        out.append(en[i]);
    } else {
        out.assign(d, 0, 3);
        out += "E+";
        out += std::to_string(len - 3);
    }
    return out;
}

std::string Utils::formatNumber(const BigInt& value) {
    if (value.sign() < 0) return "-" + formatNumber(-value);
    const std::string d = value.str();
    size_t head = d.size() % 3;
    // A digit count divisible by 3 starts with a full group; with a head of 0, 123456 would come
    // out as ",123,456".
    if (head == 0) head = 3;
    std::string out;
    out.reserve(d.size() + d.size() / 3);
    out.append(d, 0, head);
    for (size_t p = head; p < d.size(); p += 3) {
        out.push_back(',');
        out.append(d, p, 3);
    }
    return out;
}

// --- Dates and times ---------------------------------------------------------------------

int Utils::now() {
    return static_cast<int>(eng::clock().now());
}

namespace {
int saturated(int64_t seconds) {
    return static_cast<int>(std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}
}  // namespace

int Utils::secondsUntil(int end) {
    return saturated(static_cast<int64_t>(end) - now());
}
int Utils::secondsSince(int start) {
    return saturated(static_cast<int64_t>(now()) - start);
}
int Utils::timeAfter(int64_t seconds) {
    return saturated(now() + seconds);
}

std::string Utils::intToDateTime(int unixSeconds) {
    return dateTimeText(eng::clock().localTime(unixSeconds));
}

std::string Utils::intToDate(int unixSeconds) {
    return dateText(eng::clock().localTime(unixSeconds));
}

// Durations are split arithmetically: going through a calendar would add the local zone's
// offset (a half-hour zone would show 90 s as 31:30).
std::string Utils::intToMS(int seconds) {
    seconds = std::max(seconds, 0);
    // 90 gives "01:30"; 3661 gives "01:01", the hour being dropped.
    return eng::formatString("%02d:%02d", (seconds / 60) % 60, seconds % 60);
}

std::string Utils::intToHMS(int seconds) {
    seconds = std::max(seconds, 0);
    return eng::formatString("%d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

int Utils::today() {
    const eng::Clock& c = eng::clock();
    return dateNumber(c.localTime(c.now()));
}

int Utils::todayUtc() {
    const eng::Clock& c = eng::clock();
    return dateNumber(c.utcTime(c.now()));
}

int Utils::yesterdayUtc() {
    const eng::Clock& c = eng::clock();
    // Unix time gives every UTC day 86400 seconds, so this step lands on the previous date. Local
    // days can be an hour shorter or longer where clocks change.
    return dateNumber(c.utcTime(c.now() - kSecondsPerDay));
}

int Utils::timeTomorrowUtc() {
    int64_t intoDay = eng::clock().now() % kSecondsPerDay;
    // The remainder takes the sign of the dividend. One second before 1970 gives -1, which becomes
    // 86399 and leaves 1 second to midnight.
    if (intoDay < 0) intoDay += kSecondsPerDay;
    return static_cast<int>(kSecondsPerDay - intoDay);
}

// --- Text --------------------------------------------------------------------------------

void Utils::strReplace(std::string& text, const std::string& from, const std::string& to) {
    // An empty string is found at every position, so the loop below would never end.
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

// Plain substitution, not printf: "%02d" stays as it is, and several "%d" all receive the same
// value.
std::string Utils::format(const std::string& text, int value) {
    std::string out = text;
    strReplace(out, "%d", std::to_string(value));
    return out;
}

std::string Utils::format(const std::string& text, const std::string& value) {
    std::string out = text;
    strReplace(out, "%s", value);
    return out;
}
