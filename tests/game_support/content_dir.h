#pragma once
// A temporary content folder for one test: small data and template files written by the test,
// and the few shipped files it needs (layers, fonts, templates) copied from the game's own.
#include <filesystem>
#include <string>

#include "tests/support/test_world.h"

namespace game_testing {

// The hero's stats bundle: Health 100 (+20), Damage 10 (+3), Speed 5 (+0.5), Resist 0 (+5).
inline constexpr const char* kHeroBundle = "data/stats/test_hero.json";
inline constexpr const char* kNumberTemplate = "templates/number.json";

// The damage-number templates the tests write: a PopUpText that prints into a Text.
enum class NumberStyle {
    Still,     // label on a child "Label"; no offset and no jitter, so a number stays where it was put
    Drifting,  // label on a child "Label"; the stock offset and jitter
    Bare,      // the Text on the root, for tests that never read a number
};

class ContentDir {
public:
    const std::filesystem::path& path() const { return dir_.path(); }
    // Writes `text` to the file at `relative`, making its folders.
    void write(const std::string& relative, const std::string& text) const;
    // Copies a file or a whole folder from the game's content folder to the same place here.
    void copy(const std::string& relative) const;

    // The bundle of kHeroBundle; `healthIcon` is the Health stat's icon.
    void writeHeroBundle(const std::string& relative = kHeroBundle, const std::string& healthIcon = "") const;
    void writeNumberTemplate(NumberStyle style, const std::string& relative = kNumberTemplate,
                             const std::string& rootName = "Number") const;

private:
    testing_support::TempDir dir_;
};

}  // namespace game_testing
