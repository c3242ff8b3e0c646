#pragma once
// The holder of the save record in one scene. Each scene's Data owns its own copy in memory;
// changes reach the settings store only through Save.
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/locale/date_text.h"
#include "game/core/save_options.h"

namespace bw {

class Data : public eng::Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    void Save();
    // The stored record, or (when there is none or it cannot be used) a new default record in
    // memory; the caller fills it in and saves it.
    void Load();
    // Deletes only the record's key (other settings stay) and starts a new default record in
    // memory, without saving.
    void RemoveData();
    // Whether the store holds a record this build can use. A stored record that is not the
    // record's JSON, or whose LevelNumber names no level scene of the build, is logged and
    // counts as absent, so the boot makes a new one.
    bool HasUsableRecord();

    void SetLevelIndex(int index);
    void SetDateRegistration(TimePoint date);
    void SetLastLoginDate(TimePoint date);
    void SetCurrentSoft(int value);
    void SetCurrentCoins(int value);
    // Both counters stop at the largest int instead of wrapping.
    void AddSession();
    void AddDisplayedLevelNumber();

    std::string GetKeyName() const { return _dataKeyName; }
    int GetLevelIndex() const { return _options.LevelNumber; }
    int GetSessionCount() const { return _options.SessionCount; }
    int GetDisplayedLevelNumber() const { return _options.DisplayedLevelNumber; }
    std::string GetRegistrationDate() const { return _options.RegistrationDate; }
    int GetCurrentSoft() const { return _options.Soft; }
    int GetCurrentCoins() const { return _options.Coins; }
    // Whole days from the registration date to the last login date, truncated toward zero.
    // A date that cannot be read (the locale changed since it was written) is logged and
    // counts as 0 days.
    int GetNumberDaysAfterRegistration();

private:
    std::optional<SaveOptions> ReadStoredRecord();
    std::optional<TimePoint> ReadDate(const char* member, const std::string& text);
    std::string StoreFile();

    static constexpr const char* _dataKeyName = "Quorvalendium";
    SaveOptions _options;
    eng::DateText _dateText;
};

}  // namespace bw
