#pragma once
// The save record: one plain record stored as JSON text under one settings key.
#include <string>

namespace bw {

struct SaveOptions {
    int LevelNumber = 0;           // build index of the level to load at the next boot
    int SessionCount = 0;          // boots so far
    std::string LastLoginDate;     // local date and time of the latest boot, in the user's locale
    std::string RegistrationDate;  // local date and time the save was made
    int DisplayedLevelNumber = 1;  // shown and reported; grows on every completed level, never wraps
    int Soft = 0;
    int Coins = 0;

    // One JSON object, members in the order above.
    std::string ToJson() const;
    // Reads the stored form back. Members that are absent keep their defaults and unknown ones are
    // ignored; text that is not a JSON object, or a member of the wrong kind, throws
    // eng::ContentError naming `file`, the key (and the member) and what is wrong.
    static SaveOptions FromJson(const std::string& text, const std::string& file, const std::string& key);
};

}  // namespace bw
