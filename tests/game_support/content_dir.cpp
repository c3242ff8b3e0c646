/*
 * Fills a test's temporary content folder with files written from strings, or copied from the
 * game's content folder. Paths are relative to the content root, so a copied file keeps the place
 * it had there. The hero bundle and number templates are JSON text handed to the plain write.
 */
#include "tests/game_support/content_dir.h"

#include <fstream>

namespace game_testing {

void ContentDir::write(const std::string& relative, const std::string& text) const {
    const auto file = path() / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps newlines exactly as given, and an existing file is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

void ContentDir::copy(const std::string& relative) const {
    const auto target = path() / relative;
    std::filesystem::create_directories(target.parent_path());
    // Without an overwrite option, a file that already exists at the target makes this throw, so
    // copy first and write replacements afterwards.
    std::filesystem::copy(std::filesystem::path(BW_CONTENT_DIR) / relative, target,
                          std::filesystem::copy_options::recursive);
}

void ContentDir::writeHeroBundle(const std::string& relative, const std::string& healthIcon) const {
    // The icon is pasted in unescaped, so it must not hold quotes or backslashes.
    write(relative, R"({"type": "StatsBundleData", "_statsData": [
        {"Label": "Health", "Icon": ")" + healthIcon + R"(", "Value": 100, "ValuePerLevel": 20},
        {"Label": "Damage", "Icon": "", "Value": 10, "ValuePerLevel": 3},
        {"Label": "Speed", "Icon": "", "Value": 5, "ValuePerLevel": 0.5},
        {"Label": "Resist", "Icon": "", "Value": 0, "ValuePerLevel": 5}]})");
}

void ContentDir::writeNumberTemplate(NumberStyle style, const std::string& relative,
                                     const std::string& rootName) const {
    // Leaves the root object open; each case adds its components and closes the braces.
    const std::string name = R"({"root": {"name": ")" + rootName + R"(", )";
    switch (style) {
        case NumberStyle::Still:
            write(relative, name + R"("components": [
                {"type": "PopUpText", "_text": "Label", "_offset": [0, 0, 0], "_randomizeIntensity": [0, 0, 0]}],
                "children": [{"name": "Label", "components": [{"type": "Text"}]}]}})");
            return;
        case NumberStyle::Drifting:
            // Offset and jitter are left out so that PopUpText keeps its own defaults.
            write(relative, name + R"("components": [{"type": "PopUpText", "_text": "Label"}],
                "children": [{"name": "Label", "components": [{"type": "Text"}]}]}})");
            return;
        case NumberStyle::Bare:
            write(relative, name + R"("components": [{"type": "Text"}, {"type": "PopUpText", "_text": "."}]}})");
            return;
    }
}

}  // namespace game_testing
