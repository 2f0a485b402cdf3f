// Numbers as text in the fixed form: formatting, parsing, round trips, and independence from the
// device's language settings.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <string>

#include "content/invariant_number.h"

namespace {

using platform::FormatFloat;
using platform::FormatFloatGeneral;
using platform::FormatInt;
using platform::ParseFloat;
using platform::ParseInt;

// Checks number formatting and parsing mostly through tables that pair a value with its text.
// `FormatFloat` must give text that `ParseFloat` reads back to the same bits, while
// `FormatFloatGeneral` rounds to a number of digits and so may read back as a neighbouring float.
// The parsers return an empty optional for text they refuse. The last test repeats a few
// conversions under a global locale with other separators and expects the same results.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One row of the tables for both float formatters, which give different text for some of the same
// values.
struct FloatText {
    float value;
    const char* text;
};

// The table pins where the form changes: 1e14 is still plain and 1e15 is not, 0.00001 is plain and
// 0.0000015 is not. The smallest float needs just one digit, "1e-45", to be told from its
// neighbours.
TEST(InvariantNumberTest, FormatFloatGivesTheShortestPlainOrExponentForm) {
    const FloatText cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {123.456f, "123.456"},
        {100000.0f, "100000"},
        {1e14f, "100000000000000"},
        {1e15f, "1e+15"},
        {0.00001f, "0.00001"},
        {0.0000015f, "1.5e-6"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {kInfinity, "Infinity"},
        {-kInfinity, "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatFloat(value), text) << "for " << text;
    }
}

TEST(InvariantNumberTest, FormattedFloatsReadBackBitForBit) {
    // A spread of bit patterns over every sign, exponent and mantissa range.
    constexpr std::uint32_t kStride = 104729;  // a prime, so the samples do not line up
    // The counter is 64 bits wide because a 32-bit one would wrap past the limit and never end the
    // loop. The stride gives about 41,000 samples.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += kStride) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // Many bit patterns are NaN but all share the text "NaN", so their exact bits cannot come
        // back.
        if (std::isnan(value)) {
            continue;
        }
        const std::string text = FormatFloat(value);
        const std::optional<float> back = ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Compares bits because `==` treats 0 and -0 as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

// With seven digits, plain form covers exponents from -4 to 6: 1234567 stays plain, while 12345678
// has exponent 7 and becomes "1.234568E+07". The exponent has a capital E and at least two digits,
// unlike the "1e+15" of `FormatFloat`.
TEST(InvariantNumberTest, FormatFloatGeneralRoundsToSevenDigitsAndDropsTrailingZeros) {
    const FloatText cases[] = {
        {1.0f, "1"},
        {2.5f, "2.5"},
        {-3.0f, "-3"},
        {1.0f / 3.0f, "0.3333333"},
        {0.1f, "0.1"},  // not 0.1000000015, the float's exact value
        {0.02f, "0.02"},
        {123.45678f, "123.4568"},
        {9.9999999f, "10"},  // the rounding carries into a new digit
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},  // exponent 7: no longer plain
        {9999999.0f, "9999999"},
        {99999999.0f, "1E+08"},  // rounds up to the next exponent
        {1e10f, "1E+10"},
        {-1.5e-6f, "-1.5E-06"},
        {0.0001f, "0.0001"},  // exponent -4: still plain
        {0.00001f, "1E-05"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {kInfinity, "Infinity"},
        {-kInfinity, "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatFloatGeneral(value), text) << "for " << text;
    }
}

// The digit count also sets where plain form ends, and counts outside 1 to 9 are brought to the
// nearer end. With 0 digits, 2.5 is rounded to one digit; it is a tie between 2 and 3, and the
// even 2 wins.
TEST(InvariantNumberTest, FormatFloatGeneralTakesOtherDigitCounts) {
    struct Case {
        float value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {1.0f / 3.0f, 3, "0.333"},  // fewer digits
        {1234.5f, 2, "1.2E+03"},    // exponent 3 is not below 2 digits
        {1234.5f, 4, "1234"},       // a tie goes to the even digit, on the float's exact value
        {0.1f, 9, "0.100000001"},   // nine digits show the float's own value
        {2.5f, 0, "2"},             // below 1: one digit
        {0.1f, 12, "0.100000001"},  // above 9: nine digits
    };
    for (const auto& [value, digits, text] : cases) {
        EXPECT_EQ(FormatFloatGeneral(value, digits), text) << "for " << text;
    }
}

TEST(InvariantNumberTest, FormatFloatGeneralReadsBackAsTheRoundedValue) {
    // The largest float belongs here because its seven digits round down to 3.402823E+38. Rounding
    // up would give a number beyond the float range, which `ParseFloat` refuses.
    for (const float value : {1.0f / 3.0f, 12345678.0f, -1.5e-6f, 3.4028235e38f, 0.00001f}) {
        const std::string text = FormatFloatGeneral(value);
        const std::optional<float> back = ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // The float read back may differ from `value`, so the text is compared instead: formatting
        // again must not drift.
        EXPECT_EQ(FormatFloatGeneral(*back), text);
        // Rounding to seven digits moves a value by at most 5 parts in 10 million, which is within
        // this tolerance.
        EXPECT_NEAR(*back, value, std::abs(value) * 1e-6f) << text;
    }
}

TEST(InvariantNumberTest, FormatIntWritesPlainDigits) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-5), "-5");
    // The smallest value has no positive counterpart in 64 bits, so code that negates first and
    // then writes digits would overflow here.
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

struct IntCase {
    const char* text;
    // Empty when the text must be refused.
    std::optional<std::int32_t> expected;
};

// White space around the number, one sign and leading zeros are accepted. The range is 32 bits,
// narrower than what `FormatInt` writes, and a number outside it is refused rather than clamped:
// 2147483647 parses, 2147483648 does not.
TEST(InvariantNumberTest, ParseIntAcceptsOnlyASignedDecimalInteger) {
    const IntCase cases[] = {
        {"42", 42},
        {" -2 ", -2},
        {"+7", 7},
        {"007", 7},
        {"\t\n5\r\v\f", 5},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"1.5", std::nullopt},
        {"1,000", std::nullopt},
        {"1e3", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"- 1", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseInt(text), expected) << "for \"" << text << "\"";
    }
}

struct FloatCase {
    const char* text;
    std::optional<float> expected;
};

// Commas are skipped once a digit has been read and before the decimal point, so "1,,000" is 1000
// but ",5" and "1.000,5" are refused. Digits on one side of the point are enough. A number too
// small becomes zero, while one too large is refused; a zero stays zero whatever its exponent, as
// "0e99999999999" shows.
TEST(InvariantNumberTest, ParseFloatReadsTheFixedForm) {
    const FloatCase cases[] = {
        {"1.5", 1.5f},
        {"1,000.5", 1000.5f},
        {" -2 ", -2.0f},
        {"+3", 3.0f},
        {"1e3", 1000.0f},
        {"2.5E-2", 0.025f},
        {"1e+2", 100.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"0.1", 0.1f},
        {"1,,000", 1000.0f},  // group sizes are not checked
        {"1,", 1.0f},
        {"\t7\r\n", 7.0f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1e-40", 1e-40f},  // below the normal range, still a float
        {"1e-50", 0.0f},    // too small for a float
        {"0e99999999999", 0.0f},
        {"Infinity", kInfinity},
        {"-infinity", -kInfinity},
        {"+INFINITY", kInfinity},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5x", std::nullopt},
        {",5", std::nullopt},
        {"1.000,5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e3", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1 000", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"1.5.2", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"-NaN", std::nullopt},
        {"1e39", std::nullopt},  // too large for a float
        {"-1e39", std::nullopt},
        {"1e99999999999", std::nullopt},
        {"1000000000000000000000000000000000000000", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // Equality here cannot check NaN, which never equals itself, or the sign of a zero; the
        // next test covers both.
        EXPECT_EQ(ParseFloat(text), expected) << "for \"" << text << "\"";
    }
}

TEST(InvariantNumberTest, ParseFloatSpecialValues) {
    const std::optional<float> nan = ParseFloat(" nan ");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
    EXPECT_TRUE(std::isnan(ParseFloat("NaN").value()));
    // The sign of a zero survives, also for one that underflowed.
    EXPECT_TRUE(std::signbit(ParseFloat("-0").value()));
    EXPECT_TRUE(std::signbit(ParseFloat("-1e-50").value()));
}

// A language whose decimal separator is ',' and whose group separator is '.'.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's numeric value is the group size, so this means groups of three digits, not
    // the digit '3'.
    std::string do_grouping() const override { return "\3"; }
};

TEST(InvariantNumberTest, DeviceLanguageDoesNotChangeTheForm) {
    // The new locale takes ownership of the facet, so nothing here deletes it. The earlier global
    // locale is kept to be put back.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string formatted = FormatFloat(1.5f);
    // Under the comma locale a stream would write this as "1.234,5", so the value shows both
    // separators at once.
    const std::string general = FormatFloatGeneral(1234.5f);
    const std::optional<float> parsed = ParseFloat("1.5");
    const std::optional<float> grouped = ParseFloat("1,000.5");
    // Restored before the checks, so the changed locale reaches neither their failure messages nor
    // later tests.
    std::locale::global(previous);
    EXPECT_EQ(formatted, "1.5");
    EXPECT_EQ(general, "1234.5");
    EXPECT_EQ(parsed, 1.5f);
    EXPECT_EQ(grouped, 1000.5f);
}

}  // namespace
