/*
 * Pins down what the Utils helpers return for big-integer text, conversions to and from double and
 * decimal, shortened and grouped numbers, dates, durations and text filling. Expected values are
 * literals or come from a second route, such as Boost's own power or plain division, so a helper
 * is seldom judged by itself alone. Bad input is run under a log capture that lives for one check,
 * so its count belongs to that input. The date tests share process-wide state, the installed clock
 * and TZ, which is set before the calls and put back when the test or scope ends.
 */
#include "model/Utils.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "ModelTestSupport.h"

namespace {

// Goes through Boost's string constructor and not Utils::toBigInt, so expected values do not
// depend on the parser under test. Boost reads a leading 0 as octal and 0x as hexadecimal, so pass
// plain decimal digits.
BigInt big(const char* text) {
    return BigInt(std::string(text));
}
// Boost's power, kept apart from Utils::pow.
BigInt pow10(unsigned k) {
    return boost::multiprecision::pow(BigInt(10), k);
}
// The 1 must be a BigInt before the shift; a plain int would overflow long before the 2^1000 used
// below.
BigInt pow2(unsigned k) {
    return BigInt(1) << k;
}

// --- Conversions -------------------------------------------------------------------------

TEST(BigIntText, ParsesDecimalTextExactly) {
    // 300 digits in all (1 + 150 + 9 + 140), with a long run of zeros in the middle that has to
    // survive both directions.
    const std::string longDigits =
        "9" + std::string(150, '0') + "123456789" + std::string(140, '7');
    struct Case {
        std::string text;
        std::string canonical;
    } cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"42", "42"},
        {"-17", "-17"},
        {"010", "10"},  // decimal, not octal
        {"0000000000000000000000000123", "123"},
        {"999999999999999999", "999999999999999999"},    // 18 digits
        {"9223372036854775808", "9223372036854775808"},  // above int64
        {"-9223372036854775809", "-9223372036854775809"},
        {longDigits, longDigits},
        {"-" + longDigits, "-" + longDigits},
    };
    for (const auto& c : cases) {
        // Text to number to text must give the canonical form, which drops leading zeros and the
        // sign of zero; the second check parses that form again and must reach the same number.
        BigInt v = Utils::toBigInt(c.text);
        EXPECT_EQ(Utils::toText(v), c.canonical) << c.text;
        EXPECT_EQ(Utils::toBigInt(Utils::toText(v)), v) << c.text;
    }
    // Every length around the nineteen-digit chunks the parser reads and the limbs they
    // fill, zeros inside too, and lengths of the late game's hit points.
    std::vector<int> lengths;
    for (int digits = 1; digits <= 80; ++digits)
        lengths.push_back(digits);
    for (int digits : {189, 190, 191, 399, 400, 401, 908, 1400})
        lengths.push_back(digits);
    std::mt19937 rng(7);
    for (int digits : lengths) {
        // The first digit is 1 to 9, so the text is already canonical and can be compared with the
        // output unchanged. The later digits are zero about four times in ten (1/3 + 2/3 * 1/10),
        // which makes runs of zeros common.
        std::string text(1, static_cast<char>('1' + rng() % 9));
        for (int k = 1; k < digits; ++k)
            text.push_back(rng() % 3 == 0 ? '0' : static_cast<char>('0' + rng() % 10));
        EXPECT_EQ(Utils::toText(Utils::toBigInt(text)), text);
        EXPECT_EQ(Utils::toText(Utils::toBigInt("-" + text)), "-" + text);
    }
    // Values whose limbs are all ones or end a carry exactly.
    for (unsigned bits : {64u, 128u, 640u, 3000u}) {
        // Round trip on both sides of a boundary: 2^64 - 1 fills 64 bits with ones and 2^64 needs
        // one bit more; the powers of ten do the same for decimal digits, up to 3001 of them.
        for (const BigInt& v : {Utils::pow(2, bits) - 1, Utils::pow(2, bits),
                                Utils::pow(10, bits) - 1, Utils::pow(10, bits)})
            EXPECT_EQ(Utils::toBigInt(Utils::toText(v)), v) << bits;
    }
}

TEST(BigIntText, TextThatIsNotDecimalReadsAsZeroWithAnError) {
    for (const char* text : {"12a", "0x10", "--1", "+5", " 5", "5 ", "1e5", "-", "1,000", "1.5"}) {
        // A new capture for each text, read before tryParseBigInt runs, so the one error counted
        // is the one from toBigInt.
        testkit::LogCapture log(eng::LogLevel::Error);
        EXPECT_EQ(Utils::toBigInt(text), 0) << text;
        EXPECT_EQ(log.count(), 1u) << text;

        // A failed parse must leave the output as it was; 77 is a value none of these texts could
        // give, so a stray write would show.
        BigInt out = 77;
        EXPECT_FALSE(Utils::tryParseBigInt(text, out)) << text;
        EXPECT_EQ(out, 77) << text;
    }
    testkit::LogCapture log(
        eng::LogLevel::Error);  // the empty text of a missing value is an ordinary 0
    EXPECT_EQ(Utils::toBigInt(""), 0);
    EXPECT_EQ(log.count(), 0u);
}

TEST(BigIntConversions, ToDoubleRoundsToNearest) {
    // Doubles near 2^53 are 2 apart, so 2^53 + 1 lies midway and goes to the even neighbour 2^53,
    // while 2^53 + 3 goes up to 2^53 + 4. Near 2^70 the step is 2^18 and half of it is 2^17:
    // adding 2^17 + 1 rounds up a whole step, adding 2^16 rounds away. 10^400 is beyond the
    // largest double and becomes infinity.
    struct Case {
        BigInt value;
        double expected;
    } cases[] = {
        {0, 0.0},
        {-12345, -12345.0},
        {pow2(53) + 1, 9007199254740992.0},  // tie, to even
        {pow2(53) + 3, 9007199254740996.0},  // tie, to even (upwards)
        {pow2(70) + pow2(17) + 1, std::ldexp(1.0, 70) + std::ldexp(1.0, 18)},  // above half
        {pow2(70) + pow2(16), std::ldexp(1.0, 70)},                            // below half
        {pow10(22), 1e22},
        {pow10(400), std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::toDouble(c.value), c.expected) << c.value;
}

TEST(BigIntConversions, FromDoubleTakesTheIntegralValueExactly) {
    for (double d : {1e300, 1.7976931348623157e308, 123456789.0, 2.5e-3, -4.0e20}) {
        int e = 0;
        // frexp gives |d| = m * 2^e with m from 0.5 up to 1, so m * 2^53 is a whole number that
        // fits int64 without loss.
        double m = std::frexp(std::fabs(d), &e);
        // Exact value: 53-bit mantissa times a power of two.
        BigInt mant(static_cast<int64_t>(std::ldexp(m, 53)));
        // From e = 53 up the value has no fraction and the mantissa shifts left; below that the
        // right shift drops the fraction. For 2.5e-3, e is -8, so a shift by 61 leaves 0.
        BigInt exact = e >= 53 ? BigInt(mant << (e - 53)) : BigInt(mant >> (53 - e));
        // The sign goes on after the shift, so negative values are cut toward zero as well.
        if (d < 0) exact = -exact;
        EXPECT_EQ(Utils::fromDouble(d), exact) << d;
    }
    EXPECT_EQ(Utils::fromDouble(std::ldexp(1.0, 1000)), pow2(1000));
    EXPECT_EQ(Utils::fromDouble(2.7), 2);
    EXPECT_EQ(Utils::fromDouble(-2.7), -2);

    // Values with no integer part to take read as 0, with one error each.
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        testkit::LogCapture log(eng::LogLevel::Error);
        EXPECT_EQ(Utils::fromDouble(bad), 0);
        EXPECT_EQ(log.count(), 1u);
    }
}

TEST(BigIntConversions, BigDecimalRatiosTruncateTowardZero) {
    // The hit-point bar: remaining * 100 / maximum.
    auto percent = [](const BigInt& hp, const BigInt& max) {
        // Multiplies before dividing and truncates once at the end: 2 of 3 is 66.67 and gives 66.
        // A bar one point short of 10^90 stays at 99 and does not show as full.
        return Utils::toInt64(Utils::toBigDecimal(hp) * 100 / Utils::toBigDecimal(max));
    };
    EXPECT_EQ(percent(1, 3), 33);
    EXPECT_EQ(percent(2, 3), 66);
    EXPECT_EQ(percent(pow10(90) - 1, pow10(90)), 99);
    EXPECT_EQ(percent(pow10(60), pow10(90)), 0);
    EXPECT_EQ(Utils::toInt64(Utils::toBigDecimal(-7) / 2), -3);

    // 100 digits are carried exactly.
    BigInt hundredDigits = pow10(99) + 1;
    // 10^99 + 1 has 100 digits; if the last one were lost the difference would be 0.
    EXPECT_EQ(Utils::toBigDecimal(hundredDigits) - Utils::toBigDecimal(pow10(99)), 1);

    // Values outside int64 stop at its nearest limit and do not wrap; the largest int64 itself
    // passes through unchanged.
    EXPECT_EQ(Utils::toInt64(Utils::toBigDecimal(pow10(30))), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Utils::toInt64(Utils::toBigDecimal(-pow10(30))), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Utils::toInt64(Utils::toBigDecimal(big("9223372036854775807"))),
              std::numeric_limits<int64_t>::max());
}

TEST(BigIntConversions, PowerIsExact) {
    EXPECT_EQ(Utils::pow(10, 0), 1);
    EXPECT_EQ(Utils::toText(Utils::pow(2, 100)), "1267650600228229401496703205376");
    EXPECT_EQ(Utils::pow(-3, 3), -27);
    EXPECT_EQ(Utils::toText(Utils::pow(1000, 56)), "1" + std::string(168, '0'));
}

// --- Number display ----------------------------------------------------------------------

TEST(SuffixTable, PowersOfThousandToZZZ) {
    // The index is the power of a thousand, so order matters: 5 short suffixes, then 26 double and
    // 26 triple letters, 57 in all. ZZ is at 30 (10^90) and AAA follows at 31 (10^93).
    std::vector<std::string> expected = {"", "K", "M", "B", "T"};
    for (int reps = 2; reps <= 3; ++reps)
        for (char c = 'A'; c <= 'Z'; ++c)
            expected.push_back(std::string(reps, c));
    ASSERT_EQ(Utils::en.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Utils::en[i], expected[i]) << i;
    EXPECT_EQ(Utils::en[5], "AA");    // 10^15
    EXPECT_EQ(Utils::en[56], "ZZZ");  // 10^168
}

TEST(FormatNumberK, ShortForms) {
    // Two decimals are cut from the digits, so 1005 stays 1.00K. The last suffix serves up to 171
    // digits; beyond that come the first three digits and the count of the rest: 10^171 has 172
    // digits, hence 100E+169.
    struct Case {
        BigInt value;
        std::string expected;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.00K"},
        {1005, "1.00K"},
        {1999, "1.99K"},  // truncated, never rounded
        {10500, "10.50K"},
        {999999, "999.99K"},
        {1000000, "1.00M"},
        {1234567, "1.23M"},
        {pow10(12), "1.00T"},
        {pow10(15), "1.00AA"},
        {pow10(90), "1.00ZZ"},
        {pow10(93), "1.00AAA"},
        {pow10(168), "1.00ZZZ"},
        {pow10(170), "100.00ZZZ"},
        {pow10(171) - 1, "999.99ZZZ"},  // 171 nines
        {pow10(171), "100E+169"},
        {big("123") * pow10(197) + 456, "123E+197"},  // 200 digits
        {-1234, "-1.23K"},
        {-5, "-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::formatNumberK(c.value), c.expected) << c.value;
}

// The short form computed the long way: multiply a divisor by 1000 while it fits, divide,
// and take the two digits after the quotient's from the full text.
std::string formatNumberKByDivision(const BigInt& value) {
    // Negative values leave here as plain text too, so this reference matches formatNumberK's
    // short form for values from zero up only.
    if (value < 1000) return Utils::toText(value);
    const int last = static_cast<int>(Utils::en.size()) - 1;
    BigInt divisor = 1;
    int i = 0;
    // Keeps divisor equal to 1000^i and stops at the last suffix, so a larger value leaves a
    // quotient of four digits or more.
    while (i < last && !(value < divisor * 1000)) {
        divisor *= 1000;
        ++i;
    }
    std::string q = Utils::toText(value / divisor);
    std::string d = Utils::toText(value);
    // For 1234567 the divisor is 10^6 and i is 2: the quotient "1" plus the next two digits "23"
    // give 1.23M. From 1000 up at least three digits follow the quotient, so two are there to
    // take.
    if (q.size() <= 3) return q + "." + d.substr(q.size(), 2) + std::string(Utils::en[i]);
    return d.substr(0, 3) + "E+" + std::to_string(d.size() - 3);
}

TEST(FormatNumberK, AgreesWithTheDivisionMethodAtEveryLength) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated. Lengths up
    // to 260 pass well beyond the change from suffix to exponent at 172 digits.
    std::mt19937 rng(20231114);
    for (int digits = 1; digits <= 260; ++digits) {
        for (int trial = 0; trial < 6; ++trial) {
            std::string text(1, static_cast<char>('1' + rng() % 9));
            for (int k = 1; k < digits; ++k)
                text.push_back(static_cast<char>('0' + rng() % 10));
            BigInt v = Utils::toBigInt(text);
            ASSERT_EQ(Utils::formatNumberK(v), formatNumberKByDivision(v)) << text;
        }
        // Where the digit count changes: the largest value of this length and the next.
        const BigInt power = Utils::pow(10, static_cast<unsigned>(digits));
        // With digits = 3 these are 999, still plain, and 1000, the first with a suffix.
        ASSERT_EQ(Utils::formatNumberK(power - 1), formatNumberKByDivision(power - 1)) << digits;
        ASSERT_EQ(Utils::formatNumberK(power), formatNumberKByDivision(power)) << digits;
    }
}

TEST(FormatNumber, GroupsByThree) {
    // The sign is not part of a group (-1234 gives -1,234), and a full leading group gets no comma
    // before it (100,000).
    struct Case {
        BigInt value;
        std::string expected;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1001, "1,001"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {pow10(15), "1,000,000,000,000,000"},
        {-1234, "-1,234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::formatNumber(c.value), c.expected) << c.value;
}

// --- Dates and times ---------------------------------------------------------------------

// Sets TZ for the scope (for the clock's own local time, which follows the process zone).
class ScopedTz {
public:
    explicit ScopedTz(const char* tz) {
        // Copies the text, since the pointer from getenv may not survive the setenv below.
        if (const char* old = getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library take up the new TZ at once; the destructor does the same after
        // putting the old value back.
        tzset();
    }
    ~ScopedTz() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable instead
    // of setting it to an empty text.
    std::optional<std::string> old_;
};

TEST(Durations, HoursMinutesSeconds) {
    // Hours run past 24 (90000 s is 25:00:00), the short form drops them (3725 s is 02:05), and a
    // negative duration shows as zero.
    struct Case {
        int seconds;
        const char* hms;
        const char* ms;
    } cases[] = {
        {0, "0:00:00", "00:00"},      {59, "0:00:59", "00:59"},   {90, "0:01:30", "01:30"},
        {3599, "0:59:59", "59:59"},   {3600, "1:00:00", "00:00"}, {3725, "1:02:05", "02:05"},
        {90000, "25:00:00", "00:00"}, {-5, "0:00:00", "00:00"},
    };
    // A duration is not a moment: no zone may shift it, whole-hour or not.
    for (const char* tz : {"UTC0", "XST-9", "XST-5:30", "XST+3:30", "XST+12"}) {
        ScopedTz zone(tz);
        for (const auto& c : cases) {
            EXPECT_EQ(Utils::intToHMS(c.seconds), c.hms) << tz << " " << c.seconds;
            EXPECT_EQ(Utils::intToMS(c.seconds), c.ms) << tz << " " << c.seconds;
        }
    }
}

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture keeps its own pointer so that a test can move the time or offset after the
        // clock is installed.
        clock_ = std::make_shared<eng::ManualClock>(1'700'000'000);  // 2023-11-14 22:13:20 UTC
        eng::setClock(clock_);
    }
    // Takes the manual clock out again, so its frozen time does not carry over into later tests.
    void TearDown() override { eng::setClock(nullptr); }
    std::shared_ptr<eng::ManualClock> clock_;
};

TEST_F(ClockTest, LocalDatesFollowTheZoneAndUtcDatesDoNot) {
    struct Case {
        long offset;
        const char* dateTime;
        const char* date;
        int today;
    } cases[] = {
        {0, "2023/11/14 22:13:20", "2023/11/14", 20231114},
        {9 * 3600, "2023/11/15 07:13:20", "2023/11/15", 20231115},
        {5 * 3600 + 1800, "2023/11/15 03:43:20", "2023/11/15", 20231115},
        {-5 * 3600, "2023/11/14 17:13:20", "2023/11/14", 20231114},
        {-12 * 3600, "2023/11/14 10:13:20", "2023/11/14", 20231114},
    };
    for (const auto& c : cases) {
        clock_->setUtcOffset(c.offset);
        EXPECT_EQ(Utils::intToDateTime(1'700'000'000), c.dateTime) << c.offset;
        EXPECT_EQ(Utils::intToDate(1'700'000'000), c.date) << c.offset;
        EXPECT_EQ(Utils::today(), c.today) << c.offset;
        EXPECT_EQ(Utils::todayUtc(), 20231114) << c.offset;
        EXPECT_EQ(Utils::yesterdayUtc(), 20231113) << c.offset;
    }

    // Without a fixed offset the clock follows the process zone.
    clock_->setUtcOffset(std::nullopt);
    // POSIX zone text counts westward, so XST-9 is nine hours ahead of UTC; the results match the
    // 9 * 3600 row above.
    ScopedTz tokyo("XST-9");
    EXPECT_EQ(Utils::intToDateTime(1'700'000'000), "2023/11/15 07:13:20");
    EXPECT_EQ(Utils::today(), 20231115);
    EXPECT_EQ(Utils::todayUtc(), 20231114);
}

TEST_F(ClockTest, UtcDayBoundaries) {
    const int64_t midnight = 1'699'920'000 + 86400;  // 2023-11-15 00:00:00 UTC
    // The wait runs from 1 to 86400 and is a full day at midnight itself, not 0. Dates are numbers
    // in yyyymmdd form, so the day before 20230301 needs the calendar; subtracting 1 would give
    // 20230300.
    struct Case {
        int64_t now;
        int tomorrowIn;
        int todayUtc;
        int yesterdayUtc;
    } cases[] = {
        {midnight - 30, 30, 20231114, 20231113},  // 23:59:30
        {midnight - 1, 1, 20231114, 20231113},
        {midnight, 86400, 20231115, 20231114},
        {midnight + 1, 86399, 20231115, 20231114},
        {1'677'628'800, 86400, 20230301, 20230228},  // 2023-03-01 00:00:00, month boundary
        {1'709'164'800, 86400, 20240229, 20240228},  // leap day
    };
    // The local offset must not move a UTC day boundary, so the same cases hold for each offset.
    for (long offset : {0L, 9L * 3600, -7L * 3600}) {
        clock_->setUtcOffset(offset);
        for (const auto& c : cases) {
            clock_->set(c.now);
            EXPECT_EQ(Utils::timeTomorrowUtc(), c.tomorrowIn) << c.now << " " << offset;
            EXPECT_EQ(Utils::todayUtc(), c.todayUtc) << c.now;
            EXPECT_EQ(Utils::yesterdayUtc(), c.yesterdayUtc) << c.now;
        }
    }
}

// --- Text --------------------------------------------------------------------------------

TEST(Text, StrReplaceReplacesEveryOccurrenceOnce) {
    struct Case {
        std::string text, from, to, expected;
    } cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaa", "a", "aa", "aaaaaa"},  // the replacement is not scanned again
        {"abab", "ab", "", ""},
        {"xyz", "q", "r", "xyz"},
        {"abc", "", "x", "abc"},  // an empty pattern changes nothing
        {"%s%s", "%s", "%s!", "%s!%s!"},
    };
    // A copy, because strReplace edits its first argument in place.
    for (auto c : cases) {
        Utils::strReplace(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.expected) << c.from << " -> " << c.to;
    }
}

// One value fills each placeholder of its own kind, numbers %d and text %s. Inserted text is not
// searched again, so a value of "%s" comes out as it is.
TEST(Text, FormatFillsEveryPlaceholder) {
    EXPECT_EQ(Utils::format("Lv.%d", 5), "Lv.5");
    EXPECT_EQ(Utils::format("%d / %d (%d)", 12), "12 / 12 (12)");
    EXPECT_EQ(Utils::format("%d", -40), "-40");
    EXPECT_EQ(Utils::format("no placeholder", 3), "no placeholder");
    EXPECT_EQ(Utils::format("%s coins, %s more", "1.23K"), "1.23K coins, 1.23K more");
    EXPECT_EQ(Utils::format("%d and %s", "x"), "%d and x");  // each form fills its own
    EXPECT_EQ(Utils::format("%s", std::string("%s")), "%s");
}

}  // namespace
