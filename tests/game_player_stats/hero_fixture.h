#pragma once
// A hero built in code in a TestWorld, with its own stat bundles in a temporary content folder
// and a listener that records every hero event in the order it arrives.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/player/player.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/wiring.h"

namespace player_test {

using Events = std::vector<std::pair<std::string, float>>;

// Subscribes to every event of its player when enabled, as the movement, attack and HUD
// listeners do.
class HeroListener : public eng::Component {
public:
    void onEnable() override;
    void onDisable() override;
    // The recorded events with this name, in order.
    Events only(const std::string& name) const;

    eng::Ref<bw::Player> player;
    Events events;
    std::vector<glm::vec3> deaths;

private:
    void OnHealth(float v) { events.emplace_back("Health", v); }
    void OnMaxHealth(float v) { events.emplace_back("MaxHealth", v); }
    void OnDamage(float v) { events.emplace_back("Damage", v); }
    void OnSpeed(float v) { events.emplace_back("Speed", v); }
    void OnResist(float v) { events.emplace_back("Resist", v); }
    void OnDied(glm::vec3 p) {
        events.emplace_back("Died", 0.f);
        deaths.push_back(p);
    }
};

using game_testing::setField;

// Test bundle: Health 100 (+20), Damage 10 (+3), Speed 5 (+0.5), Resist 0 (+5); the Health stat
// has an icon.
inline constexpr const char* kBundle = game_testing::kHeroBundle;

class HeroTest : public game_testing::GameTest {
protected:
    HeroTest();
    // The hero object "Hero" with Player (bundle set, unless empty) then HeroListener, made
    // active so both are created and enabled; no frame has run yet.
    bw::Player& makeHero(const std::string& bundle = kBundle);
    // makeHero, then one frame so the hero's start-up has run.
    bw::Player& startedHero(const std::string& bundle = kBundle);
    // A pushing hit of that damage; returns isDie, which starts as isDieBefore so a call that
    // never writes it shows.
    bool hit(float damage, bool isDieBefore, glm::vec3 from = glm::vec3(0.f));

    eng::Object* hero = nullptr;
    bw::Player* player = nullptr;
    HeroListener* listener = nullptr;
};

}  // namespace player_test
