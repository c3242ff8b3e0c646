/*
 * Builds number text first and groups its digits last, so integer and fixed formats share one
 * grouping routine. Fixed formatting rounds in integer arithmetic where the scaled value is small
 * enough and otherwise leaves it to snprintf.
 */
#include "engine/ui/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

std::string groupThousands(std::string_view number, std::string_view separator) {
    if (separator.empty()) return std::string(number);
    size_t start = (!number.empty() && (number[0] == '-' || number[0] == '+')) ? 1 : 0;
    // Stops at the first non-digit, so decimals are left ungrouped and "NaN" or "-Infinity" passes
    // through whole.
    size_t end = start;
    while (end < number.size() && number[end] >= '0' && number[end] <= '9') ++end;
    std::string out(number.substr(0, start));
    for (size_t i = start; i < end; ++i) {
        // For 1234567, six digits remain at the 2 and three at the 5, giving 1,234,567.
        if (i > start && (end - i) % 3 == 0) out += separator;
        out += number[i];
    }
    out += number.substr(end);
    return out;
}

std::string formatInt(long long value, std::string_view thousandsSeparator) {
    return groupThousands(std::to_string(value), thousandsSeparator);
}

std::string formatFixed(double value, int decimals, std::string_view thousandsSeparator) {
    decimals = std::clamp(decimals, 0, 9);
    if (!std::isfinite(value)) return formatGeneral(value);
    const double scaled = value * std::pow(10.0, decimals);
    std::string text;
    // Below this bound a double still holds every whole number exactly, and the result fits a long
    // long.
    if (std::fabs(scaled) < 9e15) {
        const long long r = std::llround(scaled);  // half away from zero
        const unsigned long long mag = static_cast<unsigned long long>(r < 0 ? -r : r);
        std::string digits = std::to_string(mag);
        // Guarantees a digit before the point: 0.05 at two decimals rounds to 5, is padded to
        // "005" and splits into "0.05".
        if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
        // The sign comes from the rounded value, so a tiny negative shows no minus.
        text = r < 0 ? "-" : "";
        text += digits.substr(0, digits.size() - static_cast<size_t>(decimals));
        if (decimals > 0) text += "." + digits.substr(digits.size() - static_cast<size_t>(decimals));
    } else {
        // The largest double has 309 whole digits, so sign, point and nine decimals still fit.
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        text = buf;
    }
    return groupThousands(text, thousandsSeparator);
}

std::string formatGeneral(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Negative zero also compares equal here, so it prints without a sign.
    if (value == 0.0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", std::clamp(significantDigits, 1, 17), value);
    return buf;
}

}  // namespace eng
