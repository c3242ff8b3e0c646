// The save record reads any stored text as a record or as a clear error, its dates parse without
// overflow, and a record written back reads as the same record.
#include "engine/core/error.h"
#include "engine/locale/date_text.h"
#include "game/core/save_options.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

bool same(const bw::SaveOptions& a, const bw::SaveOptions& b) {
    return a.LevelNumber == b.LevelNumber && a.SessionCount == b.SessionCount && a.LastLoginDate == b.LastLoginDate &&
           a.RegistrationDate == b.RegistrationDate && a.DisplayedLevelNumber == b.DisplayedLevelNumber && a.Soft == b.Soft &&
           a.Coins == b.Coins;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::SaveOptions record;
    try {
        record = bw::SaveOptions::FromJson(std::string(fuzz::textOf(data, size)), "settings.json", "Quorvalendium");
    } catch (const eng::ContentError&) {
        return 0;
    }
    static const eng::DateText dates;
    (void)dates.parse(record.RegistrationDate);
    (void)dates.parse(record.LastLoginDate);

    const std::string text = record.ToJson();
    bw::SaveOptions again;
    try {
        again = bw::SaveOptions::FromJson(text, "settings.json", "Quorvalendium");
    } catch (const eng::ContentError& e) {
        fuzz::require(false, "a record the game wrote does not read back", text + "\n" + e.what());
    }
    fuzz::require(same(record, again), "a record read back differs", text);
    fuzz::require(again.ToJson() == text, "a record written twice differs", text);
    return 0;
}
