#pragma once
// Number formatting for labels: scores, counters, timers and stat values.
#include <string>
#include <string_view>

namespace eng {

// 1234567 -> "1234567"; with separator "," -> "1,234,567".
std::string formatInt(long long value, std::string_view thousandsSeparator = {});
// Rounded half away from zero to `decimals` places (0..9): formatFixed(2.5, 0) == "3",
// formatFixed(-0.04, 1) == "0.0"; with a separator the whole part is grouped.
std::string formatFixed(double value, int decimals, std::string_view thousandsSeparator = {});
// At most `significantDigits` significant digits, no trailing zeros, an exponent ("1.234568E+07")
// only for very large or small values: 10 -> "10", 2.5 -> "2.5", 1.0f / 3 -> "0.3333333".
std::string formatGeneral(double value, int significantDigits = 7);
// Groups the leading digits of a number's text in threes: "-1234567.89" -> "-1,234,567.89".
std::string groupThousands(std::string_view number, std::string_view separator);

}  // namespace eng
