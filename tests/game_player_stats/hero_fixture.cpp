/*
 * Builds a hero in a test world and records the events it raises, so tests can compare whole
 * sequences. The constructor writes the stat bundle before it starts the world. makeHero() then
 * builds the hero, attaches the listener and activates both, and startedHero() also runs the first
 * frame and drops the start-up events. The listener appends to one shared list, which tests clear
 * before the step they examine.
 */
#include "tests/game_player_stats/hero_fixture.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "tests/game_support/hero_builder.h"

namespace player_test {

void HeroListener::onEnable() {
    bw::Player& p = *player;
    p.HealthChanged.add(this, &HeroListener::OnHealth);
    p.MaxHealthChanged.add(this, &HeroListener::OnMaxHealth);
    p.DamageChanged.add(this, &HeroListener::OnDamage);
    p.SpeedChanged.add(this, &HeroListener::OnSpeed);
    p.ResistChanged.add(this, &HeroListener::OnResist);
    p.Died.add(this, &HeroListener::OnDied);
}

// Mirrors onEnable(); a handler missing here would be registered twice after the listener is
// enabled again.
void HeroListener::onDisable() {
    bw::Player& p = *player;
    p.HealthChanged.remove(this, &HeroListener::OnHealth);
    p.MaxHealthChanged.remove(this, &HeroListener::OnMaxHealth);
    p.DamageChanged.remove(this, &HeroListener::OnDamage);
    p.SpeedChanged.remove(this, &HeroListener::OnSpeed);
    p.ResistChanged.remove(this, &HeroListener::OnResist);
    p.Died.remove(this, &HeroListener::OnDied);
}

Events HeroListener::only(const std::string& name) const {
    Events out;
    for (auto& e : events)
        if (e.first == name) out.push_back(e);
    return out;
}

HeroTest::HeroTest() {
    content.writeHeroBundle(kBundle, "ui/stats/health.png");
    startWorld();
}

bw::Player& HeroTest::makeHero(const std::string& bundle) {
    const game_testing::HeroBody built = game_testing::buildHero(*scene, {.bundle = bundle, .solid = false});
    hero = built.object;
    player = built.player;
    listener = hero->addComponent<HeroListener>();
    // Must be set before the object becomes active, because onEnable() dereferences it.
    listener->player = player;
    hero->setActive(true);
    return *player;
}

bw::Player& HeroTest::startedHero(const std::string& bundle) {
    makeHero(bundle);
    tw->frames(1);
    listener->events.clear();
    return *player;
}

// isDie is passed by reference, so the returned value is whatever the hero left in it.
bool HeroTest::hit(float damage, bool isDieBefore, glm::vec3 from) {
    bool isDie = isDieBefore;
    player->TryTakeDamage(damage, from, isDie, true);
    return isDie;
}

}  // namespace player_test
