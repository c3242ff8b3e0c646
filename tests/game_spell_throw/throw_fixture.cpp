/*
 * Builds the hero and hands out the pick-ups and orbs that the throw tests work on. The
 * constructor opens the world, makeHero wires the components to one another by object path, and
 * collect then walks the real pick-up route one physics step at a time. makeHero has to come
 * before collect and orbsOnOrbit, since both go through the objects it creates.
 */
#include "tests/game_spell_throw/throw_fixture.h"

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/spells/circle_position_setter.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_container.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"
#include "game/spells/throw.h"
#include "tests/game_support/spell_kinds.h"

namespace throw_test {

ThrowTest::ThrowTest() {
    openShippedWorld();
    scene = &tw->scene();
}

void ThrowTest::makeHero(glm::vec3 position) {
    hero = scene->createObject("Hero");
    // Kept inactive until every field is set, so no component starts with its references still
    // empty.
    hero->setActive(false);
    hero->setLayer(8);
    hero->transform().setPosition(position);
    auto* body = hero->addComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* capsule = hero->addComponent<eng::CapsuleCollider>();
    capsule->center = {0.f, 0.9f, 0.f};
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    orbit = scene->createObject("Orbit", hero);
    orbit->transform().setLocalPosition({0.f, 1.f, 0.f});
    hand = scene->createObject("Hand", hero);
    hand->transform().setLocalPosition({0.4f, 1.3f, 0.3f});

    animator = hero->addComponent<eng::Animator>();
    animator->controller = "anim/hero/hero.controller.json";
    animator->applyToParts = false;
    relay = hero->addComponent<bw::Throw>();
    holder = hero->addComponent<bw::SpellHolder>();
    // The paths name objects in the scene, so renaming the hero or its children breaks the wiring
    // here.
    setField(*holder, "_container", "Hero/Orbit");
    thrower = hero->addComponent<bw::SpellThrower>();
    setField(*thrower, "_animator", "Hero");
    setField(*thrower, "_spellHolder", "Hero");
    setField(*thrower, "_handPosition", "Hero/Hand");
    setField(*thrower, "_throw", "Hero");
    auto* setter = orbit->addComponent<bw::CirclePositionSetter>();
    setField(*setter, "_radius", kOrbitRadius);
    setField(*setter, "_throw", "Hero");
    hero->setActive(true);
}

bw::SpellContainer& ThrowTest::makePickup(const std::string& kind, glm::vec3 position) {
    // The result is dereferenced at once, so the template must carry a SpellContainer.
    return *spawn("templates/spells/pickup_" + kind + ".json", position).getComponent<bw::SpellContainer>();
}

const bw::SpellData* ThrowTest::kind(const std::string& name) { return game_testing::spellKind(**tw, name); }

std::vector<const bw::SpellData*> ThrowTest::kinds(const std::vector<std::string>& names) {
    return game_testing::spellKinds(**tw, names);
}

void ThrowTest::collect(const std::vector<std::string>& names) {
    for (const auto& n : names) {
        makePickup(n, hero->transform().position());
        // A step after each pick-up fixes the order in the inventory. With a full inventory the
        // pick-up would stay where it is.
        steps(1);
    }
}

// Children come in the order they were attached, so the list runs from the oldest orb to the
// newest. An orb already marked for destruction is left out even while it is still a child.
std::vector<bw::SpellCaster*> ThrowTest::orbsOnOrbit() const {
    std::vector<bw::SpellCaster*> out;
    for (const auto& child : orbit->children())
        if (auto* orb = child->getComponent<bw::SpellCaster>(); orb && !child->isDestroying()) out.push_back(orb);
    return out;
}

}  // namespace throw_test
