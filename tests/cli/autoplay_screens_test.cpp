// The bot of --autoplay in front of the screens that stop the fight, in a level-like scene built
// from the game's own templates: the ability cards (it taps the button of the card it likes once
// they have settled, and does nothing else meanwhile), the end panels (one tap on the button a
// moment after the panel shows, which loads the next scene or the same one again), the hidden
// joystick HUD (it keeps still), a wall in the way (it walks round), the hero left in the air (it
// lets him land), a boss group's trigger (it walks in when no enemy is alive) and
// an arena with nothing left (it stands still). Scene loads bring it a new hero to play.
#include "app/autoplay.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/abilities/ability_card_container.h"
#include "game/abilities/ability_chooser.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/ability_holder.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/player_mover.h"
#include "game/ui/end_display.h"
#include "game/waves/boss_enemy_group.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/shipped_templates.h"
#include "tests/game_support/wiring.h"

namespace {

using Type = eng::InputEvent::Type;
using json = nlohmann::json;

constexpr const char* kOffer = "data/abilities/test_offer.json";

int taps(const std::vector<eng::InputEvent>& events) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const eng::InputEvent& e) {
        return e.type == Type::PointerDown;
    }));
}

// The level's pieces the bot meets, in scenes "arena" (build index 1) and "next" (2): the save
// record and scene manager on "Level", a floor, a main camera, the HUD with its joystick, the hero
// steered by it, the ability offer over a bundle of three (SpeedBoost, CriticalAttack,
// HealthBoost), the finish and game-over panels, a boss group waiting in the north and a wall
// 6 units west of the hero.
class BotScreens : public game_testing::GameTest {
protected:
    BotScreens() {
        for (const char* part : {"fonts", "data", "templates", "anim", "showcase/textures"}) content.copy(part);
        content.write("project.json", json{{"scenes", {"scenes/boot.json", "scenes/arena.json", "scenes/next.json"}},
                                           {"layers", {{"0", "Default"}, {"8", "Player"}, {"9", "Enemy"},
                                                       {"10", "PlayerWeapon"}, {"11", "EnemyWeapon"},
                                                       {"12", "Pickup"}, {"13", "Projectile"}, {"14", "Arena"},
                                                       {"15", "EnemySense"}}},
                                           {"layerCollisions", {{"EnemySense", {"Player"}}}}}
                                          .dump());
        content.write(kOffer, json{{"type", "AbilitiesDataBundle"},
                                   {"_abilitiesData",
                                    {"data/abilities/speed_boost.json", "data/abilities/critical_attack.json",
                                     "data/abilities/health_boost.json"}}}
                                  .dump());
        content.write("scenes/boot.json", R"({"objects": []})");
        content.write("scenes/arena.json", levelScene());
        content.write("scenes/next.json", levelScene());
        openWorld(1);
        (*tw)->loadSceneNow("arena");
        bot = std::make_unique<app::Autoplay>(**tw);
        frames(1);
    }

    static std::string levelScene() {
        const json offer = {
            {"type", "AbilityChooser"},
            {"_cardsCount", 3},
            {"_offset", 420},
            {"_staticPositions", {"AbilityChooser/Slots/Slot0", "AbilityChooser/Slots/Slot1", "AbilityChooser/Slots/Slot2"}},
            {"_containerTemplate", "templates/ui/ability_card.json"},
            {"_spacing", 40},
            {"_leftBorder", "AbilityChooser/LeftBorder"},
            {"_rightBorder", "AbilityChooser/RightBorder"},
            {"_dataBundle", kOffer},
            {"_abilityHolder", "Hero"}};
        auto panel = [](const char* name, const char* display) {
            const std::string root = name;
            json component = {{"type", display},
                              {"_displayContainer", root + "/Panel"},
                              {"_nextLevelButton", root + "/Panel/Card/NextLevel"},
                              {"_sceneManager", "Level"}};
            if (root == "FinishPanel") {
                component["_finishParticleTemplate"] = "templates/effects/finish_confetti.json";
                component["_finishParticlePoint"] = "Hero";
            }
            return json{{"template", "templates/ui/" + std::string(root == "FinishPanel" ? "finish" : "game_over") +
                                         "_panel.json"},
                        {"name", name},
                        {"components", {component}}};
        };
        const json objects = {
            {{"name", "Level"},
             {"components",
              {{{"type", "Data"}},
               {{"type", "AnalyticManager"},
                {"_namedEventReporter", "data/analytics/named_event_reporter.json"},
                {"_progressionEventReporter", "data/analytics/progression_event_reporter.json"}},
               {{"type", "GameSceneManager"}, {"_analytic", "Level"}, {"_data", "Level"}}}}},
            {{"name", "Floor"},
             {"layer", "Arena"},
             {"position", {0, -0.5, 0}},
             {"scale", {60, 1, 60}},
             {"components", {{{"type", "BoxCollider"}}, {{"type", "NavSurface"}, {"kind", "Walkable"}}}}},
            {{"name", "WestWall"},
             {"layer", "Arena"},
             {"position", {-6, 1, 0}},
             {"scale", {1, 2, 8}},
             {"components", {{{"type", "BoxCollider"}}, {{"type", "NavSurface"}, {"kind", "Obstacle"}}}}},
            {{"name", "MainCamera"},
             {"position", {0, 14, -12}},
             {"rotation", {50, 0, 0}},
             {"components", {{{"type", "Camera"}}, {{"type", "CameraBrain"}}}}},
            {{"template", "templates/ui/hud.json"}, {"name", "HUD"}},
            {{"template", game_testing::kShippedHero},
             {"name", "Hero"},
             {"components",
              {{{"type", "PlayerInput"},
                {"_playerMover", "Hero"},
                {"_playerAttacker", "Hero"},
                {"_joystick", "HUD/Joystick"}}}}},
            {{"template", "templates/ui/ability_chooser.json"}, {"name", "AbilityChooser"}, {"components", {offer}}},
            panel("FinishPanel", "FinishDisplay"),
            panel("GameOverPanel", "GameOverDisplay"),
            {{"template", "templates/waves/boss_group.json"},
             {"name", "BossGroup"},
             {"position", {0, 0, 14}},
             {"rotation", {0, 180, 0}},
             {"children",
              {{{"template", game_testing::kShippedBoss}, {"name", "Boss"}, {"active", false}, {"position", {0, 0, -2}}}}}},
        };
        return json{{"objects", objects}}.dump(2);
    }

    // One frame as the runner plays it: the bot's input, then the world's step. Only what a
    // person's fingers give reaches the game.
    std::vector<eng::InputEvent> play() {
        (*tw)->input().beginFrame();
        std::vector<eng::InputEvent> events = bot->frame();
        for (const eng::InputEvent& e : events) {
            if (e.type == Type::Axis) {
                EXPECT_TRUE(e.axis == "Horizontal" || e.axis == "Vertical") << e.axis;
            } else {
                EXPECT_TRUE(e.type == Type::PointerDown || e.type == Type::PointerUp) << static_cast<int>(e.type);
                EXPECT_EQ(e.pointerId, 0);
            }
            (*tw)->input().handle(e);
        }
        frames(1);
        return events;
    }
    // Frames for what the screen shows to reach a decision of the bot.
    static constexpr int kReact = app::Autoplay::kReactionFrames + app::Autoplay::kDecideEvery;
    int playFor(int n) {
        int count = 0;
        for (int i = 0; i < n; ++i) count += taps(play());
        return count;
    }

    template <class T>
    T& find(const std::string& path) const {
        eng::Object* o = (*tw)->activeScene()->find(path);
        if (!o || !o->getComponent<T>()) throw std::runtime_error("no " + path);
        return *o->getComponent<T>();
    }
    bw::Player& hero() const { return find<bw::Player>("Hero"); }
    bw::AbilityChooser& chooser() const { return find<bw::AbilityChooser>("AbilityChooser"); }
    bw::EndDisplay& panel(const std::string& name) const { return find<bw::EndDisplay>(name); }
    float stick() const {
        return glm::length(glm::vec2((*tw)->input().axis("Horizontal"), (*tw)->input().axis("Vertical")));
    }
    // The way the hero is steered, in the world.
    glm::vec2 heading() const {
        const glm::vec3 d = find<bw::PlayerMover>("Hero").Direction();
        return eng::safeNormalize(glm::vec2(d.x, d.z));
    }
    glm::vec2 towards(glm::vec3 target) const {
        const glm::vec3 d = target - hero().transform().position();
        return eng::safeNormalize(glm::vec2(d.x, d.z));
    }
    bw::Enemy& placeEnemy(glm::vec3 at) {
        return *spawn(game_testing::kShippedSwordEnemy, at).getComponent<bw::Enemy>();
    }
    // Window pixel to the point of the screen canvas under it.
    glm::vec2 uiPoint(glm::vec2 pixel) const { return (*tw)->module<eng::UiModule>()->toUiPoint(pixel); }

    std::unique_ptr<app::Autoplay> bot;
};

// Running at an enemy when the cards come: the stick is let go, nothing is tapped while they
// fly in, and then one tap lands on the button of the HealthBoost card, wherever it was dealt.
TEST_F(BotScreens, TapsTheLikedCardOnceTheCardsHaveSettledAndDoesNothingElseMeanwhile) {
    placeEnemy({0.f, 0.f, 10.f});
    playFor(kReact);
    ASSERT_GT(stick(), 0.5f) << "running at the enemy";

    bw::AbilityData* picked = nullptr;
    chooser().PickEnded.add([&picked](bw::AbilityData* data) { picked = data; });
    (*tw)->random().reseed(1);  // the deal, whatever drew from the world's random numbers before
    chooser().OnLevelUp();
    std::vector<std::string> dealt;
    eng::Ref<bw::AbilityCardContainer> liked;
    for (const auto& card : chooser().InitedCards()) {
        dealt.emplace_back(bw::AbilityLabelName(card->Data()->GetAbilityLabel()));
        if (card->Data()->GetAbilityLabel() == bw::AbilityLabel::HealthBoost) liked = card.get();
    }
    ASSERT_EQ(dealt.size(), 3u);
    ASSERT_NE(dealt.front(), "HealthBoost") << "this seed deals the liked card first, which tells nothing";

    int frame = 0;
    while (!chooser().CardsSettled() && frame++ < 120) {
        EXPECT_EQ(taps(play()), 0) << "the cards are still flying in";
        EXPECT_EQ(stick(), 0.f);
    }
    ASSERT_TRUE(chooser().CardsSettled());
    std::vector<glm::vec2> pressedAt;
    for (frame = 0; !picked && frame < 120; ++frame) {
        for (const eng::InputEvent& e : play())
            if (e.type == Type::PointerDown) pressedAt.push_back(e.position);
        EXPECT_EQ(stick(), 0.f);
    }
    ASSERT_NE(picked, nullptr) << "no card was picked";
    EXPECT_EQ(picked->GetAbilityLabel(), bw::AbilityLabel::HealthBoost) << "dealt " << testing::PrintToString(dealt);
    EXPECT_TRUE(hero().getComponent<bw::AbilityHolder>()->Holds(picked));
    ASSERT_EQ(pressedAt.size(), 1u);
    EXPECT_FALSE(chooser().IsShowing());
    EXPECT_EQ(errors(), 0) << logText();
}

// The finish panel's button, a second after the panel shows, loads the next scene; there the bot
// plays the new hero. In the next scene the game-over panel's button plays it again.
TEST_F(BotScreens, TapsAnEndPanelsButtonAMomentAfterItShowsAndPlaysOnInTheSceneItLoads) {
    panel("FinishPanel").Enable();
    EXPECT_EQ(playFor(app::Autoplay::kPanelWaitFrames - 1), 0) << "the panel has only just come";
    EXPECT_EQ(stick(), 0.f);
    EXPECT_EQ(playFor(3), 1);
    ASSERT_EQ((*tw)->activeSceneIndex(), 2) << "the next level";

    placeEnemy({6.f, 0.f, 6.f});
    const glm::vec3 enemy{6.f, 0.f, 6.f};
    playFor(kReact);
    EXPECT_GT(glm::dot(heading(), towards(enemy)), 0.99f) << "steering the new hero";

    eng::ObjectRef oldHero = &hero().object();
    panel("GameOverPanel").Enable();
    EXPECT_EQ(playFor(app::Autoplay::kPanelWaitFrames + 2), 1);
    EXPECT_EQ((*tw)->activeSceneIndex(), 2) << "the same level again";
    EXPECT_FALSE(oldHero) << "loaded afresh";
    EXPECT_EQ(errors(), 0) << logText();
}

// A button that does not leave (its scene manager is missing) keeps the panel up: the bot does not
// tap it again; shown anew, it is tapped once more.
TEST_F(BotScreens, TapsAPanelOncePerShowing) {
    bw::EndDisplay& display = panel("GameOverPanel");
    game_testing::setField(display, "_sceneManager", nullptr);
    display.Enable();
    EXPECT_EQ(playFor(app::Autoplay::kPanelWaitFrames * 4), 1);
    ASSERT_TRUE(display.IsShown());
    EXPECT_EQ(errors(), 1) << "the button's missing scene manager";

    (*tw)->activeScene()->find("GameOverPanel/Panel")->setActive(false);
    playFor(1);
    display.Enable();
    EXPECT_EQ(playFor(app::Autoplay::kPanelWaitFrames * 2), 1);
}

// The flow hides the joystick HUD around the choice: the stick is let go and nothing is tapped,
// even with an enemy in reach; the HUD back, the fight goes on.
TEST_F(BotScreens, KeepsStillWhileTheJoystickIsHidden) {
    bw::Enemy& enemy = placeEnemy({0.f, 0.f, 1.5f});
    const float health = enemy.Health();
    eng::Object& hud = *(*tw)->activeScene()->find("HUD");
    hud.setActive(false);
    EXPECT_EQ(playFor(60), 0);
    EXPECT_EQ(stick(), 0.f);
    hud.setActive(true);
    EXPECT_GT(playFor(60), 0) << "strikes at the enemy in reach";
    EXPECT_LT(enemy.Health(), health);
}

// An enemy behind the wall: the bot makes for the wall's end, not into it, and gets to the enemy.
TEST_F(BotScreens, WalksRoundAWallBetweenTheHeroAndAnEnemy) {
    const glm::vec3 at{-10.f, 0.f, 0.f};
    placeEnemy(at);
    playFor(kReact);
    const float straight = glm::dot(heading(), towards(at));
    EXPECT_LT(straight, 0.95f) << "into the wall";
    EXPECT_GT(straight, 0.5f) << "round one of its ends";
    bool reached = false;
    for (int i = 0; i < 60 * 6 && !reached; ++i) {
        play();
        reached = eng::horizontalDistance(hero().transform().position(), at) < app::Autoplay::kSwordReach;
    }
    EXPECT_TRUE(reached) << "stopped at " << testing::PrintToString(hero().transform().position().x) << ", "
                         << testing::PrintToString(hero().transform().position().z);
}

// Left in the air (a jump strike ends where the enemy was reached): the stick is let go and
// nothing tapped until the hero is down, then the run at the enemy goes on.
TEST_F(BotScreens, LetsTheHeroComeDownBeforeRunningOrStriking) {
    const glm::vec3 at{0.f, 0.f, 8.f};
    placeEnemy(at);
    playFor(kReact);
    ASSERT_GT(stick(), 0.5f);
    hero().transform().setPosition({0.f, 3.f, 0.f});
    int taps = 0;
    for (int i = 0; i < 120 && hero().transform().position().y > app::Autoplay::kAirborneHeight; ++i) {
        taps += playFor(1);
        EXPECT_EQ(stick(), 0.f) << "at height " << hero().transform().position().y;
    }
    EXPECT_LE(hero().transform().position().y, app::Autoplay::kAirborneHeight) << "never came down";
    EXPECT_EQ(taps, 0);
    playFor(kReact);
    EXPECT_GT(glm::dot(heading(), towards(at)), 0.99f);
    EXPECT_LE(hero().transform().position().y, app::Autoplay::kAirborneHeight) << "running, he stays down";
}

// With no enemy alive and the boss group's stage come (its trigger shown), the bot walks into the
// trigger, which lets the boss out, and then runs at the boss. Before that, with nothing to do,
// it stands still.
TEST_F(BotScreens, WalksIntoTheBossTriggerWhenNoEnemyIsAliveAndStandsStillWithNothingLeft) {
    playFor(30);
    EXPECT_EQ(stick(), 0.f) << "nothing in the arena";

    auto& group = find<bw::BossEnemyGroup>("BossGroup");
    group.Init(&hero());
    group.StartSpawn();
    const glm::vec3 trigger = (*tw)->activeScene()->find("BossGroup/Trigger")->transform().position();
    playFor(kReact);
    EXPECT_GT(glm::dot(heading(), towards(trigger)), 0.99f);
    const bw::Enemy& boss = find<bw::Enemy>("BossGroup/Boss");
    for (int i = 0; i < 60 * 10 && !boss.object().activeInHierarchy(); ++i) play();
    ASSERT_TRUE(boss.object().activeInHierarchy()) << "the hero never reached the trigger";
    playFor(kReact);
    // He carries a bow as well as his sword: he is come at from the side.
    EXPECT_GT(glm::dot(heading(), towards(boss.transform().position())), 0.5f);
}

}  // namespace
