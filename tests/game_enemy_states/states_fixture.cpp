/*
 * Builds the small world that the enemy state tests run in, then adds enemies and heroes to it on
 * request. The constructor writes the content files first, starts the world, and lays the floor
 * and its navmesh, so agents created later have something to walk on. makeEnemy assembles an
 * enemy, lets the test's callback wire states through first, transitions and target, and only then
 * activates the object. Those helpers write the components' declared fields as references, so
 * wiring has to be finished before activation. The returned Rig carries raw pointers into the
 * scene and owns none of them.
 */
#include "tests/game_enemy_states/states_fixture.h"

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/effects/ragdoll_activator.h"
#include "game/enemies/attack_starter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_machine.h"
#include "game/enemies/enemy_visibility_range.h"
#include "game/player/player.h"
#include "tests/game_support/enemy_builder.h"
#include "tests/game_support/hero_builder.h"

namespace states_test {

BW_REGISTER_COMPONENT(StandState);

float yawOffDegrees(const eng::Object& object, glm::vec3 direction) {
    return eng::angleBetween(eng::flatten(object.transform().forward()), eng::flatten(direction));
}

float flatDistance(glm::vec3 a, glm::vec3 b) { return eng::horizontalDistance(a, b); }

StatesTest::StatesTest() {
    content.writeHeroBundle();
    content.writeNumberTemplate(game_testing::NumberStyle::Drifting);
    content.write("anim/still.clip.json", R"({"length": 1, "loop": true, "tracks": {}})");
    // Both states play the same still clip, so only the state changes with Speed, never a pose.
    // Both comparisons are strict: 0.2 leads to Run and 0.05 back to Idle, while a value of
    // exactly 0.1 keeps the current state.
    content.write("anim/enemy.controller.json", R"({
        "parameters": [{"name": "Speed", "type": "float", "default": 0}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "anim/still.clip.json"}, {"name": "Run", "clip": "anim/still.clip.json"}],
        "transitions": [
            {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 0.1}]},
            {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.1}]}]})");
    content.copy(eng::Text::kDefaultFont);

    startWorld();
    // 40 x 40 with its top at y = 0, walkable and solid.
    eng::Object* floor = scene->createObject("Floor");
    // The box is 1 high and centred at -0.5, so its top is -0.5 + 0.5 = 0. It reaches 20 units
    // from the origin along x and z, and test positions must stay inside that.
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->transform().setLocalScale({40.f, 1.f, 40.f});
    floor->addComponent<eng::NavSurface>();
    floor->addComponent<eng::BoxCollider>();
    // The navmesh is built once, after the floor has its surface and collider. Geometry that a
    // test adds later is not in it unless the test rebuilds.
    EXPECT_TRUE((*tw)->module<eng::Navigation>()->rebuild());
}

Rig StatesTest::makeEnemy(const RigOptions& options, const std::function<void(Rig&)>& wire) {
    Rig rig;
    game_testing::EnemySetup setup{.position = options.position,
                                 .eulerDegrees = {0.f, options.yawDegrees, 0.f},
                                 .health = options.health};
    // Both callbacks capture the local rig by reference, which is sound because setup does not
    // outlive this function.
    setup.beforeEnemy = [&](eng::Object& o) {
        rig.agent = o.addComponent<eng::NavAgent>();
        rig.animator = o.addComponent<eng::Animator>();
        rig.animator->controller = "anim/enemy.controller.json";
    };
    setup.dieEffect = [&](eng::Object& o) {
        if (options.ragdoll) {
            setField(*o.addComponent<bw::RagdollActivator>(), "_animator", "Enemy");
        } else {
            // Points into the effect component, so it may be read only while that component
            // exists. With the ragdoll option it stays null.
            rig.dieEffectRuns = &o.addComponent<CountingEffect>()->activations;
        }
    };
    const game_testing::EnemyBody built = game_testing::buildEnemy(*scene, setup);
    eng::Object* o = built.object;
    rig.object = o;
    rig.body = built.body;
    rig.enemy = built.enemy;
    rig.machine = add<bw::EnemyStateMachine>(*o);
    setField(*rig.enemy, "_stateMachine", "Enemy");

    // Sight and reach sit on separate child objects, so each script has a trigger volume of its
    // own. Tests reach them by path, such as "Enemy/Sight", so the names matter.
    eng::Object* sight = scene->createObject("Sight", o);
    auto* sightVolume = sight->addComponent<eng::SphereCollider>();
    sightVolume->isTrigger = true;
    sightVolume->radius = options.sightRadius;
    rig.sight = sight->addComponent<bw::EnemyVisibilityRange>();
    eng::Object* reach = scene->createObject("Reach", o);
    auto* reachVolume = reach->addComponent<eng::SphereCollider>();
    reachVolume->isTrigger = true;
    reachVolume->radius = options.reachRadius;
    rig.reach = reach->addComponent<bw::AttackStarter>();

    // The callback comes before the fallback because it may call first, which sets hasFirstState.
    // Activation comes last, so components meet their wired fields when they wake.
    if (wire) wire(rig);
    if (!rig.hasFirstState) first(rig, *add<StandState>(*o));
    o->setActive(true);
    return rig;
}

bw::Player& StatesTest::makeHero(glm::vec3 position) {
    const game_testing::HeroBody hero = game_testing::buildHero(*scene, {.position = position});
    hero.object->setActive(true);
    return *hero.player;
}

void StatesTest::first(Rig& rig, bw::State& state) {
    // The flag goes with the field: without it makeEnemy would replace this choice with a
    // StandState.
    setField(*rig.machine, "_firstState", refTo<bw::State>(state));
    rig.hasFirstState = true;
}

void StatesTest::transitions(bw::State& state, const std::vector<bw::Transition*>& list) {
    nlohmann::json refs = nlohmann::json::array();
    for (bw::Transition* t : list) refs.push_back(refTo<bw::Transition>(*t));
    setField(state, "_transitions", refs);
}

void StatesTest::target(bw::Transition& transition, bw::State& state) {
    setField(transition, "_targetState", refTo<bw::State>(state));
}

}  // namespace states_test
