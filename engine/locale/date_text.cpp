#include "engine/locale/date_text.h"

#include <cerrno>
#include <clocale>
#include <ctime>
#include <iomanip>
#include <locale.h>
#include <sstream>

namespace eng {
namespace {

constexpr const char* kPattern = "%x %X";  // the locale's short date, then its long time

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::optional<DateText::TimePoint> fromLocalFields(std::tm fields) {
    fields.tm_isdst = -1;
    errno = 0;
    const std::time_t t = std::mktime(&fields);
    if (t == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
    // A time point counts nanoseconds in 64 bits (about 292 years either side of 1970); keeping
    // dates within half of that keeps the conversion and the difference of two dates exact.
    constexpr std::time_t kFarthest = 4'500'000'000;  // seconds: the years 1827 to 2112
    if (t < -kFarthest || t > kFarthest) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

}  // namespace

DateText::DateText() : DateText(std::string()) {}

DateText::DateText(const std::string& localeName) : locale_(std::locale::classic()), cLocaleName_("C") {
    try {
        locale_ = std::locale(localeName.c_str());
        cLocaleName_ = localeName;
    } catch (const std::runtime_error&) {
        // Not installed here: the classic locale still gives a readable, parseable date.
    }
}

std::string DateText::format(TimePoint t) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out.imbue(locale_);
    out << std::put_time(&local, kPattern);
    return out.str();
}

std::optional<DateText::TimePoint> DateText::parse(const std::string& text) const {
    const std::string wanted = trimmed(text);
    if (wanted.empty()) return std::nullopt;
    // Both readers stop quietly on short or odd input, so a reading counts only when the moment
    // it names is written back as exactly this text: that rejects half-read text, impossible
    // fields (the 30th of February) and dates written in another locale.
    auto confirmed = [&](std::optional<TimePoint> t) { return t && format(*t) == wanted ? t : std::nullopt; };

    std::tm fields{};
    std::istringstream in(wanted);
    in.imbue(locale_);
    in >> std::get_time(&fields, kPattern);
    if (!in.fail())
        if (auto t = confirmed(fromLocalFields(fields))) return t;

    // The stream reader knows fewer of the locale's field forms (space-padded days and hours,
    // weekday and month names) than the C library's; let the latter read the same locale.
    locale_t c = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, cLocaleName_.c_str(), static_cast<locale_t>(0));
    if (!c) return std::nullopt;
    locale_t previous = uselocale(c);
    fields = std::tm{};
    const char* end = strptime(wanted.c_str(), kPattern, &fields);
    uselocale(previous);
    freelocale(c);
    if (!end || *end != '\0') return std::nullopt;
    return confirmed(fromLocalFields(fields));
}

}  // namespace eng
