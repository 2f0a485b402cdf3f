/*
 * Converts numbers and booleans to and from text without consulting the locale. Formatting lets
 * std::to_chars choose and round the digits in scientific form, splits that text into a Decimal,
 * and has Layout place the point or the exponent. Parsing goes the other way: the text is trimmed
 * and checked by hand, then std::from_chars computes the value. The parsers report failure as an
 * empty result and do not throw.
 */
#include "content/invariant_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace platform {
namespace {

// When a number is written with an exponent, and how.
struct NumberForm {
    // Decimal exponents written as plain decimals: [minPlainExponent, maxPlainExponent).
    int minPlainExponent;
    int maxPlainExponent;
    char exponentMark;      // 'e' or 'E'
    int minExponentDigits;  // the exponent is padded with zeros to this many digits
};
// FormatFloat's form.
constexpr NumberForm kShortestForm{-5, 15, 'e', 1};
// Significant digits FormatFloatGeneral accepts; 9 always read back as the same float.
constexpr int kMinGeneralDigits = 1;
constexpr int kMaxGeneralDigits = 9;
// Exponents in parsed text are clamped to this size; far beyond any float's range.
constexpr long kExponentCap = 100000;

// Compares character codes because std::isspace depends on the C locale.
bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Removes a leading '+' or '-'; true when it was '-'.
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) {
        return false;
    }
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// The four-iterator std::equal also compares lengths, so "inf" does not match "infinity". Only
// `text` is lowered; the word has to be given in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCaseWord) {
    return std::equal(text.begin(), text.end(), lowerCaseWord.begin(), lowerCaseWord.end(),
                      [](char c, char lower) {
                          return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) ==
                                 lower;
                      });
}

// A finite number as significant digits d1d2d3... and the decimal exponent of d1.
struct Decimal {
    // Held apart from the digits so that negative zero keeps its sign.
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Reads the "-d.ddde+XX" text that std::to_chars writes in scientific format.
Decimal FromScientific(std::string_view text) {
    Decimal decimal;
    decimal.negative = TakeSign(text);
    // "-1.25e-07" becomes negative, digits "125" and exponent -7.
    const auto e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            decimal.digits += c;
        }
    }
    std::string_view exponentText = text.substr(e + 1);
    // std::from_chars accepts no leading '+', which to_chars does write, so the sign is taken off
    // first.
    const bool negativeExponent = TakeSign(exponentText);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(),
                    decimal.exponent);
    if (negativeExponent) {
        decimal.exponent = -decimal.exponent;
    }
    return decimal;
}

// The text of the value d1.d2d3... x 10^exponent in the given form.
std::string Layout(const Decimal& decimal, const NumberForm& form) {
    const std::string_view digits = decimal.digits;
    const int exponent = decimal.exponent;
    std::string text = decimal.negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    // With digits "125", exponent -3 gives "0.00125", 1 gives "12.5", 4 gives "12500", and 15 in
    // kShortestForm gives "1.25e+15". `digits` must not be empty, since the exponent form reads
    // its first character.
    if (exponent < form.minPlainExponent || exponent >= form.maxPlainExponent) {
        text += digits.front();
        if (count > 1) {
            text += '.';
            text += digits.substr(1);
        }
        text += form.exponentMark;
        text += exponent < 0 ? '-' : '+';
        const std::string magnitude = std::to_string(std::abs(exponent));
        const auto width = static_cast<std::size_t>(form.minExponentDigits);
        // With two digits as the minimum, exponent 7 is written "07" and 12 stays as it is.
        if (magnitude.size() < width) {
            text.append(width - magnitude.size(), '0');
        }
        text += magnitude;
    } else if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else if (exponent + 1 >= count) {
        // Equality belongs in this branch: "125" with exponent 2 is exactly "125", and the branch
        // below would leave a bare point at the end.
        text += digits;
        text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        const auto integral = static_cast<std::size_t>(exponent + 1);
        text += digits.substr(0, integral);
        text += '.';
        text += digits.substr(integral);
    }
    return text;
}

// "NaN", "Infinity" or "-Infinity" for a value that is not a finite number.
std::optional<std::string> SpecialText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return std::nullopt;
}

}  // namespace

std::string FormatFloat(float value) {
    if (auto special = SpecialText(value)) {
        return *special;
    }
    // The shortest digits that read back the same.
    char buffer[32];
    // The longest result, such as "-1.17549435e-38", has 15 characters, so the buffer suffices and
    // the error code needs no check.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return Layout(FromScientific({buffer, static_cast<std::size_t>(written.ptr - buffer)}),
                  kShortestForm);
}

std::string FormatFloatGeneral(float value, int significantDigits) {
    if (auto special = SpecialText(value)) {
        return *special;
    }
    significantDigits = std::clamp(significantDigits, kMinGeneralDigits, kMaxGeneralDigits);
    // Correctly rounded to that many digits; the exponent is the rounded value's.
    char buffer[32];
    // The precision counts digits after the point, hence one less than the significant digits.
    // 9.9996 at four digits comes out as "1.000e+01", so Layout sees exponent 1 and writes "10".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, significantDigits - 1);
    Decimal decimal = FromScientific({buffer, static_cast<std::size_t>(written.ptr - buffer)});
    // One digit always stays, so zero remains "0". Zeros before the point are not lost: 100
    // shrinks to "1" with exponent 2, and Layout fills them in again.
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    return Layout(decimal, NumberForm{-4, significantDigits, 'E', 2});
}

std::string FormatInt(std::int64_t value) {
    // The longest 64-bit value takes 20 characters including its sign.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    const bool negative = TakeSign(text);
    // std::from_chars stops at the first character that is not a digit without reporting an error,
    // so "12x" would read as 12 without this check.
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    // The negative side reaches one further: 2147483648 passes only with a '-'. Text too long even
    // for 64 bits is caught by the error code.
    if (parsed.ec != std::errc{} || magnitude > kMax + (negative ? 1 : 0)) {
        return std::nullopt;
    }
    // Negated in 64 bits, because 2147483648 does not fit in 32 signed bits before its sign is
    // applied.
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    // Tested before the sign is taken, so "-nan" fails while "-infinity" is accepted.
    if (EqualsIgnoringCase(text, "nan")) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const bool negative = TakeSign(text);
    if (EqualsIgnoringCase(text, "infinity")) {
        return negative ? -std::numeric_limits<float>::infinity()
                        : std::numeric_limits<float>::infinity();
    }

    // Rewrite the number without separators into the form from_chars reads, noting the decimal
    // exponent of its first significant digit to tell an overflow from an underflow.
    std::string plain = negative ? "-0" : "0";
    std::size_t at = 0;
    const auto digitAt = [&] { return at < text.size() && IsDigit(text[at]); };
    // magnitude becomes the decimal exponent of the first nonzero digit. In "1,234.5" that digit
    // is the first of four, so -1 + 4 gives 3; in "0.05" it is the second decimal, giving -2. A
    // written exponent is added afterwards.
    long integralDigits = 0;
    long magnitude = 0;
    bool significant = false;
    for (; at < text.size(); ++at) {
        if (IsDigit(text[at])) {
            plain += text[at];
            ++integralDigits;
            if (!significant && text[at] != '0') {
                significant = true;
                magnitude = -integralDigits;
            }
        } else if (text[at] != ',' || integralDigits == 0) {
            // A comma after the first digit is skipped without checking group sizes, so "1,0,0"
            // reads as 100. A leading comma ends the loop with no digits read.
            break;
        }
    }
    if (significant) {
        magnitude += integralDigits;
    }
    long fractionDigits = 0;
    if (at < text.size() && text[at] == '.') {
        plain += '.';
        for (++at; digitAt(); ++at) {
            plain += text[at];
            ++fractionDigits;
            if (!significant && text[at] != '0') {
                significant = true;
                magnitude = -fractionDigits;
            }
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and a lone sign do
    // not.
    if (integralDigits + fractionDigits == 0) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        std::string_view rest = text.substr(at);
        const bool negativeExponent = TakeSign(rest);
        // TakeSign shortened only `rest`, so the position in `text` is worked out again from what
        // remains.
        at = text.size() - rest.size();
        if (!digitAt()) {
            return std::nullopt;
        }
        long exponent = 0;
        for (; digitAt(); ++at) {
            // Capping at every step keeps the intermediate value at 1000009 or less, so no number
            // of exponent digits can overflow it.
            exponent = std::min(exponent * 10 + (text[at] - '0'), kExponentCap);
        }
        plain += negativeExponent ? "e-" : "e";
        plain += std::to_string(exponent);
        magnitude += negativeExponent ? -exponent : exponent;
    }
    // Leftover characters make the whole text fail, as in "1.2.3" or "5kg".
    if (at != text.size()) {
        return std::nullopt;
    }

    float value = 0.0f;
    const auto parsed = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars reports too large and too small with the same error and leaves `value` untouched,
    // so magnitude decides: "1e50" has 50 and fails, "-1e-50" has -50 and gives -0.
    if (parsed.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) {
            return std::nullopt;
        }
        return negative ? -0.0f : 0.0f;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

}  // namespace platform
