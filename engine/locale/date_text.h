#pragma once
// Local date and time as the user's culture writes it: the short date, then the long time
// ("12/23/26 16:26:40" in the C locale, "23.12.2026 16:26:40" in German). Save records keep dates
// in this form, so a change of the device's locale can make an old date unreadable: parse then
// returns nothing instead of guessing.
#include <chrono>
#include <locale>
#include <optional>
#include <string>

namespace eng {

class DateText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The locale of the environment (LC_ALL / LC_TIME / LANG); the classic "C" locale when the
    // environment names one that is not installed.
    DateText();
    // A named locale ("de_DE.UTF-8"); "" is the environment's. Falls back to "C" when unavailable.
    explicit DateText(const std::string& localeName);

    // The locale actually used ("C" after a fallback).
    std::string localeName() const { return locale_.name(); }

    // Local time, whole seconds (the fraction is dropped, rounding down).
    std::string format(TimePoint t) const;
    // Reads text written by format in the same locale back to the same second. Text that is not a
    // complete, valid date and time of this locale gives nothing.
    std::optional<TimePoint> parse(const std::string& text) const;

private:
    std::locale locale_;
    std::string cLocaleName_;  // the same locale for the C library ("" is the environment's)
};

}  // namespace eng
