#pragma once
// Big numbers, number display, date and time forms and text substitution: the small static
// helpers every part of the game uses.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// GCC 12 reports a false "may be used uninitialized" inside Boost's integer to decimal
// conversion once it is inlined into our code.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/multiprecision/cpp_dec_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Every amount that grows without bound (coins, damage, hit points, costs, tap counts).
// Its only persistent form is plain decimal text (see Utils::toText / Utils::toBigInt).
using BigInt = boost::multiprecision::cpp_int;

// 100 significant decimal digits; used for ratios of two big integers.
using BigDecimal = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<100>>;

class Utils {
public:
    Utils() = delete;

    // --- Conversions -------------------------------------------------------------------

    // Decimal text ("-" allowed, no grouping, no exponent) to a big integer, exactly.
    // Leading zeros are decimal ("010" is ten). Empty text is 0; anything else that is
    // not decimal text is logged and read as 0.
    static BigInt toBigInt(std::string_view decimalText);
    // The same without the log: false (and `out` untouched) for text that is not decimal.
    static bool tryParseBigInt(std::string_view decimalText, BigInt& out);

    // Plain base-10 digits with a leading "-" for negative values ("0" for zero).
    static std::string toText(const BigInt& value);

    static BigInt fromInt(int64_t value) { return BigInt(value); }

    // The nearest double (infinity beyond the double range).
    static double toDouble(const BigInt& value);
    // The integral part of the double, taken exactly; NaN and infinities are logged and
    // give 0.
    static BigInt fromDouble(double value);

    // Exact within 100 digits.
    static BigDecimal toBigDecimal(const BigInt& value);
    // Truncation toward zero; saturates at the int64 limits, NaN gives 0.
    static int64_t toInt64(const BigDecimal& value);

    static BigInt pow(const BigInt& base, unsigned exponent);

    // --- Number display ----------------------------------------------------------------

    // Unit suffixes by power of 1000: "", K, M, B, T, AA..ZZ, AAA..ZZZ ("ZZZ" is 10^168).
    static constexpr std::array<std::string_view, 57> en = {
        "",    "K",   "M",   "B",   "T",   "AA",  "BB",  "CC",  "DD",  "EE",  "FF",  "GG",
        "HH",  "II",  "JJ",  "KK",  "LL",  "MM",  "NN",  "OO",  "PP",  "QQ",  "RR",  "SS",
        "TT",  "UU",  "VV",  "WW",  "XX",  "YY",  "ZZ",  "AAA", "BBB", "CCC", "DDD", "EEE",
        "FFF", "GGG", "HHH", "III", "JJJ", "KKK", "LLL", "MMM", "NNN", "OOO", "PPP", "QQQ",
        "RRR", "SSS", "TTT", "UUU", "VVV", "WWW", "XXX", "YYY", "ZZZ"};

    // Short form: below 1000 the plain number; else three significant digits at most, two
    // truncated decimals and the unit ("1.99K", "999.99ZZZ"); from 10^171 on the first
    // three digits, "E+" and the remaining digit count ("100E+169"). Negative values are
    // shown as "-" and the form of their magnitude.
    static std::string formatNumberK(const BigInt& value);
    // All digits grouped by three with "," ("1,234,567"); negative values with a "-".
    static std::string formatNumber(const BigInt& value);

    // --- Dates and times (Unix seconds as int, "now" from the engine's clock) ------------

    static int now();
    // end - now, now - start and now + seconds, saturated at the int range: a damaged save
    // or setting must not overflow them.
    static int secondsUntil(int end);
    static int secondsSince(int start);
    static int timeAfter(int64_t seconds);
    // Local "%Y/%m/%d %H:%M:%S" and "%Y/%m/%d" of a timestamp.
    static std::string intToDateTime(int unixSeconds);
    static std::string intToDate(int unixSeconds);
    // Durations: "%M:%S" with the minutes taken modulo 60, and hours:minutes:seconds with
    // unbounded hours ("25:00:00"). Negative durations show as zero.
    static std::string intToMS(int seconds);
    static std::string intToHMS(int seconds);
    // Dates as yyyymmdd: local today, UTC today, UTC of now minus one day.
    static int today();
    static int todayUtc();
    static int yesterdayUtc();
    // Seconds from now until the next UTC midnight (86400 at midnight itself).
    static int timeTomorrowUtc();

    // --- Text ----------------------------------------------------------------------------

    // Replaces every `from` in `text` in place, going on after each inserted `to` (so a
    // `to` that contains `from` is not replaced again). An empty `from` changes nothing.
    static void strReplace(std::string& text, const std::string& from, const std::string& to);
    // A copy of `text` with every "%d" replaced by `value`, or every "%s" by `value`.
    static std::string format(const std::string& text, int value);
    static std::string format(const std::string& text, const std::string& value);
};
