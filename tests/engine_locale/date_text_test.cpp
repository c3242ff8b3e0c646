#include "engine/locale/date_text.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using Clock = std::chrono::system_clock;
using std::chrono::seconds;

// The instant at which the local clock reads these fields.
Clock::time_point local(int year, int month, int day, int hour, int minute, int second) {
    std::tm f{};
    f.tm_year = year - 1900;
    f.tm_mon = month - 1;
    f.tm_mday = day;
    f.tm_hour = hour;
    f.tm_min = minute;
    f.tm_sec = second;
    f.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&f));
}

// Locales that write the date or time in different shapes: two- and four-digit years, day first,
// AM/PM, CJK field markers, weekday and month names with space-padded fields.
class DateTextRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(DateTextRoundTrip, ReadsBackEveryInstantToTheSecond) {
    const std::string name = GetParam();
    eng::DateText dates(name);
    if (!name.empty() && name != "C" && dates.localeName() == "C") GTEST_SKIP() << name << " is not installed here";

    const Clock::time_point instants[] = {
        local(2026, 12, 23, 16, 26, 40),  // afternoon: AM/PM forms
        local(2026, 1, 1, 0, 0, 0),       // midnight
        local(2026, 6, 15, 12, 0, 0),     // noon
        local(2024, 2, 29, 23, 59, 59),   // leap day, last second
        local(1999, 12, 31, 23, 59, 59),  // two-digit year 99 is 1999
        local(2000, 1, 1, 0, 0, 1),       // ... and 00 is 2000
        local(2068, 7, 4, 9, 5, 3),       // the last year a two-digit form can name
    };
    for (auto t : instants) {
        const std::string text = dates.format(t);
        auto back = dates.parse(text);
        ASSERT_TRUE(back.has_value()) << "\"" << text << "\" in " << dates.localeName();
        EXPECT_EQ(*back, t) << "\"" << text << "\" in " << dates.localeName();
    }

    // The fraction of a second is dropped: the text names the second the instant falls in.
    const auto inSecond = local(2026, 3, 10, 8, 30, 15) + std::chrono::milliseconds(999);
    EXPECT_EQ(dates.parse(dates.format(inSecond)), local(2026, 3, 10, 8, 30, 15));
}

INSTANTIATE_TEST_SUITE_P(Locales, DateTextRoundTrip,
                         ::testing::Values("", "C", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8",
                                           "ar_SA.UTF-8"),
                         [](const auto& info) {
                             std::string n = *info.param ? info.param : "environment";
                             for (auto& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(DateText, ClassicLocaleWritesShortDateThenLongTime) {
    eng::DateText dates("C");
    EXPECT_EQ(dates.format(local(2026, 12, 23, 16, 26, 40)), "12/23/26 16:26:40");
    EXPECT_EQ(dates.format(local(2026, 2, 3, 4, 5, 6)), "02/03/26 04:05:06");
    // A two-digit year below 69 is in this century, from 69 in the last.
    EXPECT_EQ(dates.parse("12/23/26 16:26:40"), local(2026, 12, 23, 16, 26, 40));
    EXPECT_EQ(dates.parse("01/02/69 03:04:05"), local(1969, 1, 2, 3, 4, 5));
    EXPECT_EQ(dates.parse("  12/23/26 16:26:40 \n"), local(2026, 12, 23, 16, 26, 40)) << "surrounding spaces";
}

TEST(DateText, TextThatIsNoDateOfTheLocaleGivesNothing) {
    eng::DateText dates("C");
    for (const char* text : {"", "garbage", "12/23/26", "16:26:40", "12/23/26 16:26", "13/01/26 10:00:00", "02/30/26 10:00:00",
                             "12/32/26 10:00:00", "12/23/26 24:00:00", "12/23/26 10:61:00", "12/23/26 10:00:00 PM",
                             "12/23/26 10:00:00 tail", "23.12.2026 16:26:40", "2026-12-23T16:26:40"})
        EXPECT_FALSE(dates.parse(text).has_value()) << "\"" << text << "\"";
}

TEST(DateText, UnavailableLocaleFallsBackToClassic) {
    eng::DateText dates("xx_NOWHERE.UTF-8");
    EXPECT_EQ(dates.localeName(), "C");
    EXPECT_EQ(dates.format(local(2026, 12, 23, 16, 26, 40)), "12/23/26 16:26:40");
    EXPECT_EQ(dates.parse("12/23/26 16:26:40"), local(2026, 12, 23, 16, 26, 40));
}

}  // namespace
