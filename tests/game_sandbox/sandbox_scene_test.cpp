// The sandbox arena (--scene sandbox): it loads and runs headless without errors, its starter
// starts every enemy against the hero, and a hero who stands still is cut by swords and shot by
// arrows; the executable's --report tells the same story.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/arena/sandbox_starter.h"
#include "game/core/damage_cause.h"
#include "game/core/run_stats.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_machine.h"
#include "game/player/player.h"
#include "tests/game_sandbox/arena_fixture.h"
#include "tests/game_support/wiring.h"
#include "tests/support/test_world.h"

namespace {

using sandbox_test::ArenaTest;
using testing_support::TempDir;
using testing_support::TestWorld;

// Runs the arena in process with nobody steering, then checks the counts against the hero's own
// health. Whether he survives the half minute is left open, so the checks on damage and deaths
// hold either way.
TEST(SandboxScene, TheStandingHeroIsHitBySwordsAndArrows) {
    TestWorld tw;
    eng::Scene& s = tw->loadSceneNow("sandbox");
    tw.frames(1);
    bw::Player* hero = s.find("Hero")->getComponent<bw::Player>();
    ASSERT_NE(hero, nullptr);
    // 30 * 60 = 1800 frames, half a minute at 60 a second: the same length as the report test's
    // --seconds 30.
    tw.frames(30 * 60);

    EXPECT_EQ(tw->errorCount(), 0);
    EXPECT_EQ(s.find("SandboxStarter")->getComponent<bw::SandboxStarter>()->StartedCount(), 5);
    const bw::RunStats& stats = *tw->module<bw::RunStats>();
    EXPECT_EQ(stats.EnemiesSpawned(), 5);
    EXPECT_EQ(stats.EnemiesAlive(), 5);
    EXPECT_EQ(stats.EnemiesKilled(), 0);
    EXPECT_GT(stats.SwordHitsOnHero(), 0);
    EXPECT_GT(stats.ArrowHitsOnHero(), 0);
    // Holds past zero as well, because health is not cut off there: a blow of 150 on 80 leaves
    // -70. It would break if anything healed the hero during the run.
    EXPECT_FLOAT_EQ(stats.DamageToHero(), hero->MaxHealth() - hero->CurrentHealth());
    // Blows on the fallen body add damage but no further death, so the count is 0 or 1.
    EXPECT_EQ(stats.HeroDeaths(), hero->CurrentHealth() > 0.f ? 0 : 1);
}

// The hero falls: the HUD goes and the game-over panel comes up as in a level; its button plays
// the sandbox again, with a hero at full health, and leaves the save alone.
TEST(SandboxScene, TheFallenHeroGetsTheGameOverPanelWhoseButtonPlaysItAgain) {
    TestWorld tw;
    eng::Scene& s = tw->loadSceneNow("sandbox");
    tw.frames(2);
    EXPECT_FALSE(s.find("GameOverPanel/Panel")->activeSelf());
    bw::Player* hero = s.find("Hero")->getComponent<bw::Player>();
    bool isDie = false;
    // Far more than his full health, so one blow is enough; isDie comes back true from the call
    // that kills.
    hero->TryTakeDamage(1000.f, hero->transform().position(), isDie, false, bw::DamageCause::EnemySword);
    ASSERT_TRUE(isDie);
    tw.frames(2);
    // Stricter than activeSelf: the panel's parents must be on too, or nothing would show.
    EXPECT_TRUE(s.find("GameOverPanel/Panel")->activeInHierarchy());
    EXPECT_FALSE(s.find("HUD")->activeSelf()) << "no joystick over a fallen hero";

    // Raises the click event directly, so the test depends on neither pointer input nor the
    // panel's layout.
    s.find("GameOverPanel/Panel/Card/NextLevel")->getComponent<eng::Button>()->onClick.raise();
    tw.frames(2);
    // The button brings up a new scene, so the hero and panel are looked up afresh here; s and
    // hero belong to the scene that was left.
    eng::Scene* again = tw->activeScene();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), "sandbox");
    const bw::Player* fresh = again->find("Hero")->getComponent<bw::Player>();
    EXPECT_FLOAT_EQ(fresh->CurrentHealth(), fresh->MaxHealth());
    EXPECT_FALSE(again->find("GameOverPanel/Panel")->activeSelf());
    EXPECT_EQ(tw->errorCount(), 0);
}

using game_testing::setField;

using SandboxStarterTest = ArenaTest;

// Both enemies are spawned with no target and their state machines off, so whatever changes after
// the delay is the starter's doing.
TEST_F(SandboxStarterTest, StartsEveryEnemyAgainstTheHeroAfterItsDelay) {
    bw::Player& player = spawnHero({0.f, 0.f, 0.f});
    // The starter's _hero field is set to this name below, so the two must match.
    player.object().setName("Hero");
    bw::Enemy& near = spawnEnemy(sandbox_test::kSwordEnemy, {-12.f, 0.f, 0.f}, 90.f, nullptr);
    bw::Enemy& far = spawnEnemy(sandbox_test::kBowEnemy, {12.f, 0.f, 0.f}, -90.f, nullptr);
    far.object().setActive(false);  // an enemy held back is started too; it runs once shown
    eng::Object* o = scene->createObject("Starter");
    // Kept off while the component is added and its fields are set; a starter that ran with _hero
    // still empty would log an error, as the next test shows.
    o->setActive(false);
    auto* starter = o->addComponent<bw::SandboxStarter>();
    setField(*starter, "_hero", "Hero");
    setField(*starter, "_delay", 0.5);
    o->setActive(true);

    // 0.45 s stops just short of the 0.5 s delay, and the 0.1 s that follows carries the time to
    // about 0.55 s, so the pair brackets the moment of the start.
    runFor(0.45f);
    EXPECT_FALSE(near.getComponent<bw::EnemyStateMachine>()->enabled());
    EXPECT_EQ(near.Target(), nullptr);
    runFor(0.1f);
    // Two, although one of them is inactive: held-back enemies are counted as well.
    EXPECT_EQ(starter->StartedCount(), 2);
    for (bw::Enemy* enemy : {&near, &far}) {
        EXPECT_TRUE(enemy->getComponent<bw::EnemyStateMachine>()->enabled());
        EXPECT_EQ(enemy->Target(), &player);
    }
    // The swordsman starts at x = -12 with the hero at 0, so walking at him makes x grow; a whole
    // unit within the second rules out mere jitter.
    const glm::vec3 before = near.transform().position();
    runFor(1.f);
    EXPECT_GT(near.transform().position().x - before.x, 1.f) << "it walks at the hero";
    EXPECT_EQ(errors(), 0) << logText();
}

// Exactly one error over two frames: the lack is reported once, not every frame, and the enemy is
// left unstarted.
TEST_F(SandboxStarterTest, WithoutAHeroItReportsTheMissingReference) {
    bw::Enemy& enemy = spawnEnemy(sandbox_test::kSwordEnemy, {5.f, 0.f, 0.f}, 0.f, nullptr);
    scene->createObject("Starter")->addComponent<bw::SandboxStarter>();
    tw->frames(2);
    EXPECT_EQ(errors(), 1);
    EXPECT_NE(logText().find("_hero is not set"), std::string::npos) << logText();
    EXPECT_FALSE(enemy.getComponent<bw::EnemyStateMachine>()->enabled());
}

// Runs the built executable through the shell, appends what it prints to output and returns its
// exit code. The result is -1 when it could not be launched or did not exit normally.
int RunGame(const std::string& args, std::string* output) {
    // Error output is folded into the same pipe, so a failed run shows its messages in the
    // assertion text.
    const std::string command = std::string(BW_EXE) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output->append(buffer, n);
    // pclose waits for the program to end, so the pipe is read to its end first; closing it early
    // could cut the program off while it still writes. A run ended by a signal has no exit code
    // and becomes -1, so a crash cannot pass for 0.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SandboxReport, ThirtySecondsOfAStandingHeroInTheReport) {
    TempDir dir;
    const std::string report = (dir.path() / "r.json").string();
    std::string output;
    // Report and data directory both lie in the temporary directory, so the run meets no files of
    // an earlier one. A failed run stops the test here, before it tries to parse a report that may
    // not exist.
    ASSERT_EQ(RunGame("--headless --scene sandbox --seconds 30 --report " + report + " --data-dir " +
                          (dir.path() / "data").string(), &output), 0) << output;
    std::ifstream in(report);
    // The ordered kind of JSON keeps keys as they stand in the file, where the plain one would
    // sort them; the check of the key list below therefore tests their order too.
    const nlohmann::ordered_json r = nlohmann::ordered_json::parse(in);

    std::vector<std::string> keys;
    for (auto it = r.begin(); it != r.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"scene", "frames", "game_time", "hero", "enemies", "damage", "hits_on_hero",
                                              "attacks", "spells", "kills", "levels"}));
    EXPECT_EQ(r["scene"], "sandbox");
    EXPECT_EQ(r["frames"], 1800);
    // Game time is fractional, so it gets a tolerance, while the frame count must be exactly 30 *
    // 60 = 1800.
    EXPECT_NEAR(r["game_time"].get<double>(), 30.0, 1e-3);
    const auto& hero = r["hero"];
    EXPECT_EQ(hero["max_health"], 100.0);
    EXPECT_EQ(hero["died"], hero["health"].get<double>() > 0 ? 0 : 1);
    // With ordered JSON the order of the keys counts in this comparison: alive, killed, spawned.
    EXPECT_EQ(r["enemies"], (nlohmann::ordered_json{{"alive", 5}, {"killed", 0}, {"spawned", 5}}));
    EXPECT_NEAR(r["damage"]["to_hero"].get<double>(), 100.0 - hero["health"].get<double>(), 1e-3);
    EXPECT_EQ(r["damage"]["to_enemies"], 0.0);
    EXPECT_GT(r["hits_on_hero"]["sword"].get<int>(), 0);
    EXPECT_GT(r["hits_on_hero"]["arrow"].get<int>(), 0);
    // Nobody touches the joystick or taps: the hero never attacks and never walks onto a pick-up.
    EXPECT_EQ(r["attacks"], (nlohmann::ordered_json{{"base", 0}, {"rage", 0}, {"auto", 0}, {"throw", 0}}));
    EXPECT_TRUE(r["spells"]["picked"].empty()) << r["spells"];
    EXPECT_EQ(r["levels"], nlohmann::ordered_json::array()) << "the sandbox is no level";
}

}  // namespace
