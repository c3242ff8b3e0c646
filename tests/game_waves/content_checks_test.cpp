// The content checks of the waves and spell groups, run as `--check` runs them: on a scene file
// loaded without any hook.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "tests/game_waves/waves_fixture.h"

namespace waves_test {
namespace {

// Turns hand-written scene JSON into objects and compares what the content checks report with the
// expected lines. The functions enemy, group, stage and wave return JSON text that nests, so a
// test spells out its scene from the inside out. check() writes that text as a scene file, builds
// the objects, moves them into a scene without running hooks and passes the roots to checkAll. A
// report line holds the object's path, a severity and the message, and the tests rely on the order
// of the lines as well.
class ContentCheckTest : public WavesTest {
protected:
    // The checks' lines for the scene `objects` (a JSON list), loaded without any hook.
    std::vector<std::string> check(const std::string& objects) {
        // The text is pasted in as it stands, so `objects` has to be a whole JSON array, brackets
        // included.
        content.write("scenes/check.json", R"({"objects": )" + objects + "}");
        auto roots = (*tw)->content().buildSceneObjects("scenes/check.json");
        eng::Scene& loaded = (*tw)->createScene("check");
        // Ownership moves to the scene here, which leaves `roots` with moved-from entries. The
        // pointers for the checks are therefore taken from loaded.roots().
        for (auto& root : roots) loaded.adoptWithoutHooks(std::move(root));
        std::vector<const eng::Object*> tops;
        for (const auto& root : loaded.roots()) tops.push_back(root.get());
        return checkAll(tops);
    }
};

// The name goes in unescaped, here and in the other builders, so it must hold no quotes or
// backslashes.
std::string enemy(const std::string& name) { return R"({"name": ")" + name + R"(", "active": false, "components": [{"type": "Enemy"}]})"; }

// `children` is the inside of a JSON list: objects joined by commas, without brackets. An empty
// string gives a group with no enemies, which is how the "Empty" case is made.
std::string group(const std::string& name, const std::string& children, bool activeAtStart = true) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "EnemiesGroup", "_isEnemiesActiveAtStart": )" +
           (activeAtStart ? "true" : "false") + R"(}], "children": [)" + children + "]}";
}

std::string stage(const std::string& name, const std::string& children) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "WaveStage"}], "children": [)" + children + "]}";
}

// The wave gets a Timer of its own, but `timer` is a scene path that may lead to another wave's
// object. That is how a test makes two waves share a timer.
std::string wave(const std::string& name, const std::string& children, const std::string& timer, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "EnemiesWave", "_timer": ")" + timer + R"("}, {"type": "Timer"}], "children": [)" +
           children + "]}";
}

TEST_F(ContentCheckTest, WavesThatCouldNeverEndOrStartAreErrors) {
    // W1, W2 and the inactive W3 all name W1's timer. "Held", in the first stage of the first
    // wave, draws no line, while the groups held in a later stage, in a later wave or outside any
    // wave are errors.
    const std::string waves =
        R"([{"name": "Waves", "components": [{"type": "WavesGenerator"}], "children": [)" +
        wave("W1",
             stage("S1", group("Held", enemy("E1"), false) + "," + group("Empty", "")) + "," +
                 stage("S2", group("HeldLater", enemy("E2"), false)) + "," + stage("S3", ""),
             "Waves/W1") +
        "," + wave("W2", stage("S1", group("HeldInSecondWave", enemy("E3"), false)), "Waves/W1") + "," +
        wave("W3", stage("S1", group("Fine", enemy("E4"))), "Waves/W1", false) + "]}," +
        group("Lone", enemy("E5"), false) + R"(, {"name": "Untimed", "components": [{"type": "EnemiesWave"}]}])";
    const std::vector<std::string> lines = check(waves);

    // The lines follow the scene tree from top to bottom, a parent before its children: W1 itself,
    // then its stages S1 to S3, then W2. The entry for W3 stops before the name of the other wave,
    // leaving that part of the message open.
    const std::vector<std::string> expected = {
        "Waves/W1: warning: wave shares its timer with the wave \"Waves/W2\"",
        "Waves/W1/S1/Empty: error: group has no enemies: its stage would never end",
        "Waves/W1/S2/HeldLater: error: group's enemies wait to be activated",
        "Waves/W1/S3: error: stage has no enemy groups",
        "Waves/W2: warning: wave shares its timer with the wave \"Waves/W1\"",
        "Waves/W2/S1/HeldInSecondWave: error: group's enemies wait to be activated",
        "Waves/W3: warning: wave shares its timer",
        "Lone: error: group's enemies wait to be activated",
        "Untimed: error: wave has no stages",
        "Untimed: error: wave has no timer",
    };
    // The sizes have to agree before the loop, which uses one index for both lists and would run
    // past the end of `expected` if there were more lines.
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    // rfind with position 0 can match at the start alone, so this is a prefix test and an expected
    // line may leave out the end of the message.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
}

TEST_F(ContentCheckTest, FewerSpellGroupsThanActiveWavesIsAWarning) {
    // Inactive waves do not count: 2 groups for 2 active and 1 inactive wave give no warning. The
    // message names the waves left over, 3 - 1 = 2 in the first case, and changes to the singular
    // when it is one.
    const struct {
        int groups, activeWaves, inactiveWaves;
        std::string warning;  // empty: none
    } cases[] = {
        {1, 3, 0, "fewer spell groups (1) than waves (3): the last 2 waves get no spell pick-ups"},
        {2, 3, 0, "fewer spell groups (2) than waves (3): the last wave gets no spell pick-ups"},
        {3, 3, 0, ""},
        {2, 2, 1, ""},
        {0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.groups) + " groups, " + std::to_string(c.activeWaves) + " waves");
        std::string waves;
        for (int i = 0; i < c.activeWaves + c.inactiveWaves; ++i) {
            const std::string name = "W" + std::to_string(i);
            // The first `activeWaves` waves are active and the rest are not. Each names its own
            // timer, which keeps shared-timer warnings out of these scenes.
            waves += (i ? "," : "") + wave(name, stage("S", group("G", enemy("E"))), "Waves/" + name, i < c.activeWaves);
        }
        std::string groups, refs;
        for (int i = 0; i < c.groups; ++i) {
            const std::string name = "Spells" + std::to_string(i);
            // The groups come last in the scene's list, so each brings its own leading comma and
            // having no groups still leaves valid JSON. `refs` is a list by itself and takes
            // commas between its entries instead.
            groups += R"(, {"name": ")" + name + R"(", "components": [{"type": "SpellGroup",
                "_speelContainers": ["templates/number.json"], "_spawnTransforms": ["Point"]}]})";
            refs += (i ? ", \"" : "\"") + name + "\"";
        }
        const std::vector<std::string> lines =
            check(R"([{"name": "Point"}, {"name": "Waves", "components": [{"type": "WavesGenerator"}], "children": [)" + waves +
                  R"(]}, {"name": "SpellSpawner", "components": [{"type": "SpellGroupSpawner", "_spellGroups": [)" + refs +
                  "]}]}" + groups + "]");
        // What the checks say about other objects does not matter here, so the spawner's own lines
        // are picked out by their path.
        std::vector<std::string> spawnerLines;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(spawnerLines),
                     [](const std::string& l) { return l.rfind("SpellSpawner:", 0) == 0; });
        // Unlike the other tests this compares whole lines, and it also fails if the spawner gets
        // a second one.
        if (c.warning.empty()) EXPECT_TRUE(spawnerLines.empty()) << ::testing::PrintToString(spawnerLines);
        else EXPECT_EQ(spawnerLines, std::vector<std::string>{"SpellSpawner: warning: " + c.warning});
    }
}

TEST_F(ContentCheckTest, BossGroupsAndSpellGroupsMissingTheirPartsAreReported) {
    // "NoTrigger" has no explosion either, yet gets one line: a boss group may do without a gate.
    // "Boss" lies under its own explosion, and an explosion that goes off deactivates its object,
    // which would hide the group with it. Its trigger has no "active" entry and so is shown from
    // the start.
    const std::vector<std::string> lines = check(R"([
        {"name": "NoTrigger", "components": [{"type": "BossEnemyGroup"}], "children": [)" + enemy("E1") + R"(]},
        {"name": "Gate", "components": [{"type": "Explosion"}], "children": [
            {"name": "Boss", "components": [{"type": "BossEnemyGroup", "_explosion": "Gate", "_activatingTrigger": "Gate/Boss/Trigger"}],
             "children": [)" + enemy("E2") + R"(, {"name": "Trigger", "components": [{"type": "ActivatingTrigger"}]}]}]},
        {"name": "EmptySpells", "components": [{"type": "SpellGroup"}]}])");
    const std::vector<std::string> expected = {
        "NoTrigger: error: boss group has no activating trigger",
        "Gate/Boss: warning: boss group's activating trigger is shown from the start",
        "Gate/Boss: error: boss group's explosion sits on the group or above it",
        "EmptySpells: error: spell group has no pick-ups to spawn",
        "EmptySpells: error: spell group has no spawn points",
    };
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
}

}  // namespace
}  // namespace waves_test
