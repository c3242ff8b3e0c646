// The bot of --autoplay in small arenas: it steers the hero with joystick axes turned back by the
// camera yaw the hero's controls use, taps through the pointer where no UI covers the screen,
// sees only what the camera shows, keeps out of archers' lines, throws orbs at groups, backs off
// or heals as its abilities allow, and reaches the game through Input alone (the hero here has
// the scene's PlayerInput over a HUD joystick, as in the sandbox).
#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/camera_brain.h"
#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/ability_holder.h"
#include "game/camera/attack_events.h"
#include "game/enemies/arrow.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/player/player_input.h"
#include "game/player/player_mover.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/screen_canvas.h"
#include "tests/game_support/shipped_templates.h"
#include "tests/game_support/wiring.h"

namespace {

using State = bw::PlayerAttackState;
using Type = eng::InputEvent::Type;

constexpr const char* kPickUp = "templates/spells/pickup_tornado.json";

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

// Only what a person's fingers give: the two stick axes and the first pointer.
bool isPlayerInput(const eng::InputEvent& e) {
    if (e.type == Type::Axis) return e.axis == "Horizontal" || e.axis == "Vertical";
    return (e.type == Type::PointerDown || e.type == Type::PointerUp) && e.pointerId == 0;
}

int taps(const std::vector<eng::InputEvent>& events) {
    int n = 0;
    for (const eng::InputEvent& e : events) n += e.type == Type::PointerDown;
    return n;
}

// A floor, a main camera turned by `yaw` looking down on the hero from behind, a HUD with a joystick in its corner and the hero
// template at the origin with the input a scene gives him.
class BotArena : public game_testing::GameTest {
protected:
    void build(float yaw) {
        openShippedWorld();
        scene = &tw->scene("bot");
        eng::Object* floor = scene->createObject("Floor");
        floor->transform().setPosition({0.f, -0.5f, 0.f});
        floor->transform().setLocalScale({60.f, 1.f, 60.f});
        floor->addComponent<eng::BoxCollider>();
        eng::Object* camera = scene->createObject("MainCamera");
        // Behind the hero and above him, as the game's follow camera stands: the ground shows from
        // about 13 units behind him to far ahead.
        const float a = glm::radians(yaw);
        camera->transform().setPosition(glm::vec3(-std::sin(a), 0.f, -std::cos(a)) * 16.f + glm::vec3(0.f, 14.f, 0.f));
        camera->transform().setRotation(eng::fromEuler({50.f, yaw, 0.f}));
        camera->addComponent<eng::Camera>();
        camera->addComponent<eng::CameraBrain>();
        hud = &game_testing::makeScreenCanvas(*scene, "HUD");
        eng::createUiObject(*scene, "Joystick", hud, {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {280.f, 280.f}, {40.f, 40.f}})
            .addComponent<eng::Joystick>();

        eng::Object& body = spawn(game_testing::kShippedHero);
        hero = body.getComponent<bw::Player>();
        mover = body.getComponent<bw::PlayerMover>();
        attacker = body.getComponent<bw::PlayerAttacker>();
        auto* input = body.addComponent<bw::PlayerInput>();
        game_testing::setField(*input, "_playerMover", body.path());
        game_testing::setField(*input, "_playerAttacker", body.path());
        game_testing::setField(*input, "_joystick", "HUD/Joystick");
        // The HUD's chooser throws the first kind offered at once (auto-throw).
        auto* thrower = body.getComponent<bw::SpellThrower>();
        thrower->ThrowBegined.add(
            [thrower](std::vector<const bw::SpellData*> kinds) { thrower->SetSpellDataForThrow(kinds.front()); });
        attacker->AttackBegan.add([this](State s) { begun.push_back(s); });
        bot = std::make_unique<app::Autoplay>(**tw);
    }

    // An enemy standing still (its behaviour is not started), the previous one gone.
    void placeEnemy(glm::vec3 at) {
        if (eng::Object* old = enemy.get()) {
            old->destroy();
            tw->frames(1);  // gone at the end of the frame
        }
        enemy = &spawn(game_testing::kShippedSwordEnemy, at);
    }

    // One frame as the runner plays it: the bot's input, then (when `step`) the world's step.
    std::vector<eng::InputEvent> play(bool step = true) {
        (*tw)->input().beginFrame();
        std::vector<eng::InputEvent> events = bot->frame();
        for (const eng::InputEvent& e : events) {
            EXPECT_TRUE(isPlayerInput(e)) << static_cast<int>(e.type) << " " << e.axis;
            (*tw)->input().handle(e);
        }
        if (step) tw->frames(1);
        return events;
    }
    int playFor(int frames, bool step = true) {
        int n = 0;
        for (int i = 0; i < frames; ++i) n += taps(play(step));
        return n;
    }
    // Frames for what the screen shows to reach a decision of the bot.
    static constexpr int kReact = app::Autoplay::kReactionFrames + app::Autoplay::kDecideEvery;
    // The way the hero runs once the bot has seen the arena as it stands and answered (his own
    // input steers his mover in the physics step, and a frame of 1/60 s may have none).
    glm::vec2 heading() {
        playFor(kReact);
        play();
        return eng::safeNormalize(flat(mover->Direction()));
    }
    // Ability `file` (under data/abilities/) held by the hero, as if picked from the cards.
    void give(const std::string& file) {
        auto data = std::dynamic_pointer_cast<bw::AbilityData>((*tw)->content().loadAsset("data/abilities/" + file + ".json"));
        ASSERT_NE(data, nullptr) << file;
        abilities.push_back(data);
        hero->getComponent<bw::AbilityHolder>()->AddAbility(data.get());
    }
    glm::vec2 towards(glm::vec3 target) const { return eng::safeNormalize(flat(target - hero->transform().position())); }
    bool began(State kind) const { return std::find(begun.begin(), begun.end(), kind) != begun.end(); }
    float stick() const { return glm::length(glm::vec2((*tw)->input().axis("Horizontal"), (*tw)->input().axis("Vertical"))); }

    eng::Object* hud = nullptr;
    eng::Ref<bw::Player> hero;
    eng::Ref<bw::PlayerMover> mover;
    eng::Ref<bw::PlayerAttacker> attacker;
    eng::ObjectRef enemy;
    std::vector<State> begun;  // AttackBegan, in order
    std::vector<std::shared_ptr<bw::AbilityData>> abilities;
    std::unique_ptr<app::Autoplay> bot;
};

// The axes for a wanted world direction, checked against the numbers and against the hero's own
// mover built under a camera of that yaw.
TEST_F(BotArena, JoystickAxesTurnTheWorldDirectionBackByTheCameraYaw) {
    const float d = std::sqrt(0.5f);
    struct Case {
        float yaw;
        glm::vec2 world, axes;
    };
    const Case cases[] = {
        {0.f, {0.f, 1.f}, {0.f, 1.f}},    {0.f, {1.f, 0.f}, {1.f, 0.f}},   {90.f, {1.f, 0.f}, {0.f, 1.f}},
        {90.f, {0.f, 1.f}, {-1.f, 0.f}},  {180.f, {0.f, 1.f}, {0.f, -1.f}}, {270.f, {1.f, 0.f}, {0.f, -1.f}},
        {45.f, {d, d}, {0.f, 1.f}},        {315.f, {0.f, 0.5f}, {0.5f * d, 0.5f * d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " world " << c.world.x << "," << c.world.y);
        const glm::vec2 axes = app::joystickAxesFor(c.world, c.yaw);
        EXPECT_NEAR(axes.x, c.axes.x, 1e-5f);
        EXPECT_NEAR(axes.y, c.axes.y, 1e-5f);
        build(c.yaw);
        mover->SetDirection(axes.x, axes.y);
        EXPECT_NEAR(mover->Direction().x, c.world.x, 1e-4f);
        EXPECT_NEAR(mover->Direction().z, c.world.y, 1e-4f);
    }
}

// A pick-up while it holds no orb, even with an enemy nearer; with an orb, whichever is nearer.
TEST_F(BotArena, RunsAtAPickUpWithoutAnOrbElseAtTheNearerOfEnemyAndPickUp) {
    build(90.f);
    const glm::vec3 pickUp{-10.f, 0.f, 0.f};
    spawn(kPickUp, pickUp);
    placeEnemy({0.f, 0.f, 8.f});
    EXPECT_GT(glm::dot(heading(), towards(pickUp)), 0.99f);
    placeEnemy({0.f, 0.f, 4.f});
    EXPECT_GT(glm::dot(heading(), towards(pickUp)), 0.99f);

    spawn(kPickUp, hero->transform().position());  // walked over at once
    auto& holder = *hero->getComponent<bw::SpellHolder>();
    for (int i = 0; i < 10 && !holder.ContainsSpell(); ++i) tw->frames(1);
    ASSERT_TRUE(holder.ContainsSpell());
    placeEnemy(hero->transform().position() + glm::vec3(0.f, 0.f, 11.f));
    EXPECT_GT(glm::dot(heading(), towards(pickUp)), 0.99f);
    const glm::vec3 nearer = hero->transform().position() + glm::vec3(0.f, 0.f, 3.f);
    placeEnemy(nearer);
    // Decided up to a few frames before, while the hero ran on.
    EXPECT_GT(glm::dot(heading(), towards(nearer)), 0.9f);
    EXPECT_EQ(errors(), 0);
}

// A tap close by starts a strike through the hero's own input; the stick is let go and nothing
// more is tapped while it runs. Beyond sword reach it taps only once it holds an orb, and then
// throws at a pair, not at one alone.
TEST_F(BotArena, StrikesInReachAndThrowsBeyondItOnlyWithAnOrb) {
    build(0.f);
    placeEnemy({0.f, 0.f, 2.f});
    // Running at it may start a strike in passing first; the tap cuts that short.
    for (int i = 0; i < 60 && !began(State::BaseAttack); ++i) play();
    ASSERT_TRUE(began(State::BaseAttack));
    int tapsDuringStrike = 0;
    while (attacker->CurrentAttackState() == State::BaseAttack && (*tw)->time().time() < 5.0) {
        tapsDuringStrike += taps(play());
        EXPECT_EQ(stick(), 0.f);
    }
    EXPECT_EQ(tapsDuringStrike, 0);

    eng::Object& second = spawn(game_testing::kShippedSwordEnemy, hero->transform().position() + glm::vec3(2.f, 0.f, 12.f));
    placeEnemy(hero->transform().position() + glm::vec3(0.f, 0.f, 12.f));
    playFor(kReact);  // the one struck is seen gone
    begun.clear();
    EXPECT_EQ(playFor(20), 0) << "no orb, nothing to throw";
    spawn(kPickUp, hero->transform().position());
    for (int i = 0; i < 60 && begun.empty(); ++i) play();
    EXPECT_EQ(begun, std::vector<State>{State::SpellThrow});

    // One alone is fought with the sword, the orb kept.
    second.destroy();
    for (int i = 0; i < 120 && attacker->CurrentAttackState() == State::SpellThrow; ++i) play();
    spawn(kPickUp, hero->transform().position());
    placeEnemy(hero->transform().position() + glm::vec3(0.f, 0.f, 12.f));
    begun.clear();
    for (int i = 0; i < 90 && begun.empty(); ++i) play();
    EXPECT_FALSE(began(State::SpellThrow));
    EXPECT_TRUE(began(State::BaseAttack) || began(State::RageAttack));
    EXPECT_EQ(errors(), 0);
}

// Two strikes from close by, then it steps back out of base range and taps for the third from
// farther off, where the strike is a jump.
TEST_F(BotArena, EveryThirdStrikeIsTappedFromRageDistance) {
    build(0.f);
    placeEnemy({0.f, 0.f, 2.f});
    tw->frames(1);
    // Short of the bot's check for being stuck: the world does not step here.
    EXPECT_EQ(playFor(app::Autoplay::kReactionFrames, false), 0) << "not seen yet";
    EXPECT_EQ(playFor(app::Autoplay::kTapInterval * 2 + app::Autoplay::kDecideEvery, false), 2);
    mover->SetDirection((*tw)->input().axis("Horizontal"), (*tw)->input().axis("Vertical"));
    EXPECT_LT(glm::dot(eng::safeNormalize(flat(mover->Direction())), towards(enemy->transform().position())), -0.99f);

    placeEnemy({0.f, 0.f, 4.5f});
    EXPECT_EQ(playFor(kReact, false), 1);
    EXPECT_EQ(playFor(app::Autoplay::kTapInterval * 2, false), 0) << "the fourth is a base strike again";
}

TEST_F(BotArena, BacksOffFromANearEnemyAtLowHealth) {
    build(90.f);
    placeEnemy({3.f, 0.f, 3.f});
    EXPECT_GT(glm::dot(heading(), towards(enemy->transform().position())), 0.99f);
    bool isDie = false;
    hero->TryTakeDamage(0.8f * hero->MaxHealth(), hero->transform().position(), isDie, false);
    ASSERT_LT(hero->CurrentHealth() / hero->MaxHealth(), app::Autoplay::kLowHealth);
    EXPECT_LT(glm::dot(heading(), towards(enemy->transform().position())), -0.99f);
}

// The middle of the screen under a panel: the tap goes where nothing takes it, and the hero's
// input still hears it as a tap in the world.
TEST_F(BotArena, TapsWhereNoUiCoversTheScreen) {
    build(0.f);
    eng::createUiObject(*scene, "Panel", hud, {{0.f, 0.3f}, {1.f, 0.7f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}})
        .addComponent<eng::UiImage>();
    placeEnemy({0.f, 0.f, 2.f});
    tw->frames(1);  // lays the panel out
    const auto* ui = (*tw)->module<eng::UiModule>();
    const glm::vec2 screen = ui->screenSize();
    ASSERT_NE(ui->raycast(screen * 0.5f).object, nullptr) << "the panel covers the middle";
    const glm::vec2 at = bot->tapPoint();
    EXPECT_EQ(ui->raycast(at).object, nullptr);

    for (int i = 0; i < 60 && !began(State::BaseAttack); ++i) {
        for (const eng::InputEvent& e : play()) {
            if (e.type == Type::PointerDown) {
                EXPECT_EQ(e.position, at);
            }
        }
    }
    EXPECT_TRUE(began(State::BaseAttack));
}

// What the camera does not show is not seen: an enemy or a pick-up nearer than the enemy ahead
// but off the screen's bottom edge draws the bot nowhere. With nothing else in view it follows the
// edge marker's way.
TEST_F(BotArena, GoesOnlyForWhatTheCameraShows) {
    const glm::vec3 offScreen{0.f, 0.f, -15.f}, ahead{0.f, 0.f, 18.f};
    for (const char* unseen : {game_testing::kShippedSwordEnemy, kPickUp}) {
        SCOPED_TRACE(unseen);
        build(0.f);
        spawn(unseen, offScreen);
        placeEnemy(ahead);
        EXPECT_GT(glm::dot(heading(), towards(ahead)), 0.99f);
    }
    build(0.f);
    placeEnemy(offScreen);
    EXPECT_GT(glm::dot(heading(), towards(offScreen)), 0.95f) << "after its marker";
}

// An archer in range is come at from the side; an arrow flying at the hero is stepped out of;
// running at a swordsman, the way bends out of a near archer's range.
TEST_F(BotArena, KeepsOutOfArchersLines) {
    build(0.f);
    const glm::vec3 archer{0.f, 0.f, 8.f};
    spawn(game_testing::kShippedBowEnemy, archer);
    const float slant = glm::dot(heading(), towards(archer));
    EXPECT_GT(slant, 0.2f) << "still closing in";
    EXPECT_LT(slant, 0.85f) << "straight down its line";

    eng::Object& shot = spawn("templates/enemies/arrow.json", archer + glm::vec3(0.f, 1.f, -1.f));
    shot.getComponent<bw::Arrow>()->Shoot(hero->transform().position(), 0.f);
    const glm::vec2 flight = eng::safeNormalize(flat(shot.getComponent<bw::Arrow>()->Direction()));
    EXPECT_LT(std::fabs(glm::dot(heading(), flight)), 0.3f) << "across the arrow's line";

    build(0.f);
    const glm::vec3 sword{0.f, 0.f, 8.f}, flank{6.f, 0.f, 2.f};
    spawn(game_testing::kShippedBowEnemy, flank);
    placeEnemy(sword);
    const glm::vec2 way = heading();
    EXPECT_GT(glm::dot(way, towards(sword)), 0.5f) << "the swordsman is still the one it goes for";
    EXPECT_LT(glm::dot(way, towards(flank)), glm::dot(towards(sword), towards(flank)) - 0.3f);
}

// A turret cannot be broken: with nothing to fight the bot walks out of its disc, and on its way
// to an enemy it skirts the disc.
TEST_F(BotArena, KeepsOutOfATurretsDisc) {
    const glm::vec3 turret{3.f, 0.f, 4.f}, ahead{0.f, 0.f, 14.f};
    build(0.f);
    spawn("templates/level/enemy_turret.json", turret);
    EXPECT_LT(glm::dot(heading(), towards(turret)), -0.95f);

    build(0.f);
    spawn("templates/level/enemy_turret.json", turret);
    placeEnemy(ahead);
    const glm::vec2 way = heading();
    EXPECT_GT(glm::dot(way, towards(ahead)), 0.5f) << "still on its way to the enemy";
    EXPECT_LT(glm::dot(way, towards(turret)), glm::dot(towards(ahead), towards(turret)) - 0.2f);
}

// At low health: with regeneration it runs from an enemy it sees even well off; with vampirism
// it goes on at one even close by; with neither, an enemy well off is still fought.
TEST_F(BotArena, LowOnHealthItHealsAsItsAbilitiesAllow) {
    struct Case {
        const char* ability;  // nullptr: none
        float distance;
        bool runsAway;
    };
    for (const Case& c : {Case{"regeneration", 8.f, true}, Case{"vampirism", 3.f, false}, Case{nullptr, 8.f, false}}) {
        SCOPED_TRACE(c.ability ? c.ability : "none");
        build(0.f);
        tw->frames(1);  // the hero's stats are his from his first frame
        if (c.ability) give(c.ability);
        const glm::vec3 at{0.f, 0.f, c.distance};
        placeEnemy(at);
        bool isDie = false;
        hero->TryTakeDamage(0.85f * hero->MaxHealth(), hero->transform().position(), isDie, false);
        ASSERT_LT(hero->CurrentHealth() / hero->MaxHealth(), app::Autoplay::kLowHealth);
        EXPECT_GT(glm::dot(heading(), towards(at)) * (c.runsAway ? -1.f : 1.f), 0.95f);
    }
}

}  // namespace
