// Numbers and booleans as text in one fixed form, whatever the device's language: a point before
// the decimals, ',' as the only group separator, no other locale signs, "True" and "False".
// Content, saved values and the tuning panels all read and write values through these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// ---- Formatting ----

// The shortest text that reads back as the same float: "0.1", "1", "-2.5", "0.00001". Plain
// decimals for 1e-5 <= |value| < 1e15, otherwise an exponent ("1e+15", "1.5e-6"); "NaN",
// "Infinity" and "-Infinity" for the special values; "-0" keeps the sign of zero.
std::string FormatFloat(float value);

// The general number form of the tuning panels: `value` rounded to `significantDigits`
// significant digits, trailing zeros dropped ("1", "2.5", "-3", "0.3333333"). Plain decimals
// when the rounded value's decimal exponent lies in [-4, significantDigits), otherwise
// "d.dddE+XX" with an upper-case 'E', a sign and at least two exponent digits ("1E+10",
// "1.234568E+07", "1E-05"). Rounding is to the nearest on the float's exact value, a tie going
// to the even digit. "NaN", "Infinity", "-Infinity" and "-0" as in FormatFloat.
// [Limit: significantDigits 1 to 9; values outside are brought to the nearer end]
std::string FormatFloatGeneral(float value, int significantDigits = 7);

// Decimal digits with a leading '-' when negative.
std::string FormatInt(std::int64_t value);

// "True" or "False".
std::string FormatBool(bool value);

// ---- Parsing ----
// White space around the number (space, tab, line feed, vertical tab, form feed, carriage return)
// is allowed; anything else that does not belong to the form makes the text fail (empty result).

// A decimal integer with an optional '+' or '-': " -2 " gives -2. Empty when the text is not one
// or the number lies outside 32 bits.
std::optional<std::int32_t> ParseInt(std::string_view text);

// A decimal number: optional sign, digits with ',' group separators after the first digit
// ("1,000"), an optional point and decimals, an optional exponent ("1e3", "2.5E-2"); also "NaN"
// and "Infinity" in any letter case, the latter with an optional sign. Rounds to the nearest
// float; a number too small for a float gives zero, one too large for it fails (empty result).
std::optional<float> ParseFloat(std::string_view text);

// "True" or "False" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace platform
