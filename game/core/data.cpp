/*
 * Holds the save record in memory and moves it to and from a single settings key as JSON text.
 * Load and HasUsableRecord both go through ReadStoredRecord, which turns a damaged or out-of-range
 * record into an empty optional, so neither has to validate anything itself. The setters and
 * counters change memory alone, so a Save has to follow them. Dates are kept as locale-formatted
 * text and parsed again only when the days are counted.
 */
#include "game/core/data.h"

#include <limits>

#include "engine/core/error.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/fields.h"
#include "engine/settings/settings_store.h"

namespace bw {

BW_REGISTER_COMPONENT(Data);

std::string Data::StoreFile() { return world().settings().file().string(); }

void Data::Save() { world().settings().setString(_dataKeyName, _options.ToJson()); }

void Data::Load() {
    // Not saved here: a default record (no level, no dates) is not a save a boot could use, and
    // every caller fills it in and saves it at once.
    _options = ReadStoredRecord().value_or(SaveOptions{});
}

void Data::RemoveData() {
    world().settings().remove(_dataKeyName);
    _options = SaveOptions{};
}

bool Data::HasUsableRecord() { return ReadStoredRecord().has_value(); }

// An absent key gives an empty result without a log line, since a first run is no error; a record
// that is present but unusable is logged first.
std::optional<SaveOptions> Data::ReadStoredRecord() {
    auto& store = world().settings();
    if (!store.has(_dataKeyName)) return std::nullopt;
    const std::string text = store.getString(_dataKeyName);
    auto unusable = [&](const std::string& problem) {
        // Enough of the text to see what went wrong; a damaged record can be megabytes long.
        constexpr size_t kShown = 1000;
        const std::string shown =
            text.size() <= kShown ? text : text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
        world().log().write(problem + "; the save record is treated as missing and a new one is made (it read: " + shown + ")");
        return std::nullopt;
    };
    SaveOptions stored;
    try {
        // Only a ContentError counts as a damaged record; another exception type would pass on to
        // the caller.
        stored = SaveOptions::FromJson(text, StoreFile(), _dataKeyName);
    } catch (const eng::ContentError& e) {
        return unusable(e.what());
    }
    const int scenes = world().sceneCount();
    // Scene 0 is not accepted as a level. With 5 scenes the values 1 to 4 pass; with a single
    // scene no record passes.
    if (stored.LevelNumber < 1 || stored.LevelNumber >= scenes) {
        const std::string levels = scenes > 1 ? "1.." + std::to_string(scenes - 1) : "none";
        // The error is built for its message and not thrown, so this problem is worded like the
        // parsing errors above.
        return unusable(eng::ContentError(StoreFile(), std::string(_dataKeyName) + "/LevelNumber",
                                          std::to_string(stored.LevelNumber) + " is not a level scene of the build (levels: " +
                                              levels + ")")
                            .what());
    }
    return stored;
}

void Data::SetLevelIndex(int index) { _options.LevelNumber = index; }
void Data::SetDateRegistration(TimePoint date) { _options.RegistrationDate = _dateText.format(date); }
void Data::SetLastLoginDate(TimePoint date) { _options.LastLoginDate = _dateText.format(date); }
void Data::SetCurrentSoft(int value) { _options.Soft = value; }
void Data::SetCurrentCoins(int value) { _options.Coins = value; }
namespace {
// A counter at the top of its range stays there rather than wrapping to a negative number.
void countOneMore(int& counter) {
    // Tested before the increment, because overflowing a signed int is undefined behaviour.
    if (counter < std::numeric_limits<int>::max()) ++counter;
}
}  // namespace

void Data::AddSession() { countOneMore(_options.SessionCount); }
void Data::AddDisplayedLevelNumber() { countOneMore(_options.DisplayedLevelNumber); }

std::optional<Data::TimePoint> Data::ReadDate(const char* member, const std::string& text) {
    auto date = _dateText.parse(text);
    if (!date)
        world().log().write(eng::ContentError(StoreFile(), std::string(_dataKeyName) + "/" + member,
                                              "\"" + text + "\" is not a date and time in the current locale (" +
                                                  _dateText.localeName() + "); the days since registration count as 0")
                                .what());
    return date;
}

int Data::GetNumberDaysAfterRegistration() {
    const auto lastLogin = ReadDate("LastLoginDate", _options.LastLoginDate);
    // Both dates are read before either is tested, so two unreadable dates give two log lines.
    const auto registration = ReadDate("RegistrationDate", _options.RegistrationDate);
    if (!lastLogin || !registration) return 0;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*lastLogin - *registration).count();
    // 47 hours are 169200 seconds and count as 1 day; a last login 23 hours before the
    // registration counts as 0, not -1.
    return static_cast<int>(seconds / (24 * 60 * 60));  // integer division truncates toward zero
}

}  // namespace bw
