// `--check` as a designer runs it, on the shipped content and on a broken copy, and `--content`
// pointing the game at such a copy.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/cli/run_game.h"
#include "tests/support/test_world.h"

using nlohmann::json;
using testing_support::TempDir;

namespace {

using cli_testing::runGame;

// Each test runs the executable through runGame, then judges its exit status and the text it
// printed. The passing case takes that text apart line by line with the helper here. The other
// tests work on a ContentCopy: they edit its JSON first and then name its folder with --content,
// so the shipped files stay as they are. A temporary folder per test keeps the edits of one from
// reaching another.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A designer's copy of the shipped content.
struct ContentCopy {
    TempDir dir;
    ContentCopy() { std::filesystem::copy(BW_CONTENT_DIR, dir.path(), std::filesystem::copy_options::recursive); }
    std::string path() const { return dir.path().string(); }
    json read(const std::string& rel) const {
        std::ifstream in(dir.path() / rel);
        // The null is the parser callback and the first true keeps exceptions on, so malformed
        // content throws here. Comments are skipped, and are therefore gone from a file that is
        // read and written back.
        return json::parse(in, nullptr, true, /*ignore_comments=*/true);
    }
    void write(const std::string& rel, const json& doc) const {
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        std::ofstream(dir.path() / rel) << doc.dump(2);
    }
};

TEST(ContentCheck, TheShippedContentPassesWithASummary) {
    std::string out;
    ASSERT_EQ(runGame("--check", &out), 0) << out;
    const auto lines = linesOf(out);
    ASSERT_FALSE(lines.empty());
    // "content ok: 6 scenes, 57 templates, 37 data assets, 0 warnings"
    std::istringstream summary(lines.back());
    std::string content, ok, scenes, templates, data, assets, warnings;
    // nWarnings starts at -1 so that a summary that stops before its last number fails the check
    // for at least 0. Zero warnings is a valid result and could not serve as the start value.
    int nScenes = 0, nTemplates = 0, nAssets = 0, nWarnings = -1;
    // Extraction splits at white space only, so the punctuation stays on the words: "ok:",
    // "scenes,", "assets,". "data assets," arrives as two words, joined again in the check below.
    summary >> content >> ok >> nScenes >> scenes >> nTemplates >> templates >> nAssets >> data >> assets >> nWarnings >> warnings;
    EXPECT_EQ(content + " " + ok, "content ok:") << out;
    EXPECT_GT(nScenes, 0) << out;
    EXPECT_GT(nTemplates, 0) << out;
    EXPECT_GT(nAssets, 0) << out;
    EXPECT_GE(nWarnings, 0) << out;
    EXPECT_EQ(scenes + templates + data + assets, "scenes,templates,dataassets,") << out;
    EXPECT_TRUE(warnings.starts_with("warning")) << out;
    // Every line but the last must be a warning; i + 1 < size() leaves out the summary.
    for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with("warning: ")) << lines[i];
}

TEST(ContentCheck, ABrokenCopyNamesEveryFileAndPathAndFails) {
    ContentCopy copy;
    // A limit broken through an override on the hero placed in the sandbox, and a typo in a level.
    json sandbox = copy.read("scenes/sandbox.json");
    // The index is searched for, not fixed, because the expected message contains it. If no object
    // matches, it ends equal to the size and the assertion stops the test before it is used.
    size_t hero = 0;
    while (hero < sandbox["objects"].size() && sandbox["objects"][hero].value("name", "") != "Hero") ++hero;
    ASSERT_LT(hero, sandbox["objects"].size());
    // The outer key is an empty string, which is why the expected path has two slashes in a row:
    // /overrides//PlayerAttacker.
    sandbox["objects"][hero]["overrides"] = {{"", {{"PlayerAttacker", {{"_minThrowDistance", -1}}}}}};
    copy.write("scenes/sandbox.json", sandbox);
    json level = copy.read("scenes/level1.json");
    size_t placed = 0;
    while (placed < level["objects"].size() && !level["objects"][placed].contains("components")) ++placed;
    ASSERT_LT(placed, level["objects"].size());
    // A reference, so the misspelt field lands in the level that is written back; its "type" is
    // read again for the expected message.
    json& component = level["objects"][placed]["components"][0];
    component["_spawnDelayy"] = 1;
    copy.write("scenes/level1.json", level);

    std::string out;
    // One run has to report both files: the first error must not end the check.
    EXPECT_EQ(runGame("--check --content " + copy.path(), &out), 1) << out;
    const std::string h = std::to_string(hero);
    EXPECT_NE(out.find("scenes/sandbox.json: /objects/" + h + "/overrides//PlayerAttacker/_minThrowDistance: must be at least 0, found -1\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("scenes/level1.json: /objects/" + std::to_string(placed) + "/components/0/_spawnDelayy: unknown field \"_spawnDelayy\" of " +
                       component["type"].get<std::string>() + "\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("content ok"), std::string::npos) << out;
}

TEST(ContentCheck, TheGamePlaysFromTheFolderNamedByContent) {
    ContentCopy copy;
    json project = copy.read("project.json");
    project["namedScenes"]["tiny"] = "scenes/tiny.json";
    copy.write("project.json", project);
    copy.write("scenes/tiny.json", json{{"objects", json::array({json{{"name", "Lonely"}}})}});

    // The save and report go to a folder of their own, apart from the content copy.
    TempDir data;
    const std::string report = (data.path() / "report.json").string();
    std::string out;
    ASSERT_EQ(runGame("--headless --frames 3 --scene tiny --content " + copy.path() + " --data-dir " + data.path().string() +
                          " --report " + report,
                      &out),
              0)
        << out;
    std::ifstream in(report);
    EXPECT_EQ(json::parse(in)["scene"], "tiny");
    // The same scene without --content must fail, which proves that the run above found "tiny" in
    // the copy.
    EXPECT_EQ(runGame("--headless --frames 3 --scene tiny --data-dir " + data.path().string(), &out), 1) << "not in the game's own content";

    EXPECT_EQ(runGame("--check --content " + (data.path() / "nowhere").string(), &out), 1);
    EXPECT_NE(out.find("no content folder at "), std::string::npos) << out;
    ASSERT_EQ(runGame("--help", &out), 0);
    EXPECT_NE(out.find("--check"), std::string::npos) << out;
    EXPECT_NE(out.find("--content DIR"), std::string::npos) << out;
}

}  // namespace
