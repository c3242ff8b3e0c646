/*
 * Builds the small world in which the enemy attack tests run. The constructor writes clips, an
 * animator controller and templates to the content folder and then starts the world, so tests get
 * fixed timings that do not depend on the game's own animations. makeEnemy and makeHero each
 * assemble an inactive object, set its fields and activate it last, so that components wake up
 * fully wired. Fields are set by path strings, which ties them to the object names and to the
 * order in which components are added.
 */
#include "tests/game_enemy_attacks/attacks_fixture.h"

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/enemies/arrow.h"
#include "game/enemies/attack_starter.h"
#include "game/enemies/attacks_router.h"
#include "game/enemies/bow_shooter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_sword_hitter.h"
#include "game/enemies/enemy_visibility_range.h"
#include "game/enemies/hit_state.h"
#include "game/enemies/pursuit_state.h"
#include "game/enemies/shoot_state.h"
#include "game/enemies/walls.h"
#include "game/player/player.h"
#include "tests/game_support/counting_effect.h"
#include "tests/game_support/enemy_builder.h"
#include "tests/game_support/hero_builder.h"

namespace attacks_test {

namespace {

using game_testing::addDisabled;

eng::Object* child(eng::Scene& scene, eng::Object& parent, const char* name, glm::vec3 local) {
    eng::Object* o = scene.createObject(name, &parent);
    o->transform().setLocalPosition(local);
    return o;
}

}  // namespace

AttacksTest::AttacksTest() {
    content.writeHeroBundle();
    content.writeNumberTemplate(game_testing::NumberStyle::Drifting);
    // The weapons' animation: a swing whose blow lands at 0.3 s and ends at 0.5 s, a shot whose
    // arrow leaves at 0.2 s and ends at 0.5 s.
    content.write("anim/still.clip.json", R"({"length": 1, "loop": true, "tracks": {}})");
    // The events call the weapon's methods by name. Both lie before the clip's end at 0.6 s, so
    // they fire before the controller goes back to Idle.
    content.write("anim/swing.clip.json", R"({"length": 0.6, "loop": false, "tracks": {},
        "events": [{"time": 0.3, "function": "HitTarget"}, {"time": 0.5, "function": "EndHit"}]})");
    content.write("anim/shoot.clip.json", R"({"length": 0.6, "loop": false, "tracks": {},
        "events": [{"time": 0.2, "function": "ShootArrow"}, {"time": 0.5, "function": "EndShoot"}]})");
    // Swing needs the Attack trigger and AttackNumber equal to 1 together, while Shoot needs its
    // trigger alone. Both can start from any state, and each returns to Idle when its clip has
    // played through.
    content.write("anim/enemy.controller.json", R"({
        "parameters": [{"name": "Speed", "type": "float"}, {"name": "Attack", "type": "trigger"},
                       {"name": "AttackNumber", "type": "int"}, {"name": "Shoot", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "anim/still.clip.json"}, {"name": "Swing", "clip": "anim/swing.clip.json"},
                   {"name": "Shoot", "clip": "anim/shoot.clip.json"}],
        "transitions": [
            {"from": "Any", "to": "Swing", "conditions": [{"parameter": "Attack"}, {"parameter": "AttackNumber", "equals": 1}]},
            {"from": "Any", "to": "Shoot", "conditions": [{"parameter": "Shoot"}]},
            {"from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1},
            {"from": "Shoot", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})");
    // An arrow with the weapon's stock tuning and a break effect.
    content.write("templates/arrow.json", R"({"root": {"name": "Arrow", "components": [
        {"type": "Rigidbody", "useGravity": false, "isKinematic": true},
        {"type": "CapsuleCollider", "isTrigger": true, "radius": 0.08, "height": 0.8, "direction": 2},
        {"type": "Arrow", "_destroyEffect": "templates/splinters.json"}]}})");
    // A bare named root is enough, because the tests find and count the break effect by its name.
    content.write("templates/splinters.json", R"({"root": {"name": "Splinters"}})");
    content.copy(eng::Text::kDefaultFont);
    content.copy("project.json");
    // The game's own arrow, kept beside the test arrow above; a test shoots it by passing this
    // path.
    content.copy("templates/enemies/arrow.json");
    startWorld();
}

// The order is body, weapons, volumes, states, then the caller's wiring, and activation at the
// end. The caller gets the rig with its pointers already filled in, so it can add transitions that
// refer to them.
Rig AttacksTest::makeEnemy(const RigOptions& options, const std::function<void(Rig&)>& wire) {
    Rig rig;
    game_testing::EnemySetup setup{.feetAtOrigin = true, .health = 30.f};
    setup.beforeEnemy = [&](eng::Object& o) {
        rig.animator = o.addComponent<eng::Animator>();
        rig.animator->controller = "anim/enemy.controller.json";
    };
    setup.dieEffect = [](eng::Object& o) { o.addComponent<game_testing::CountingEffect>(); };  // never killed here
    const game_testing::EnemyBody built = game_testing::buildEnemy(*scene, setup);
    eng::Object* o = built.object;
    rig.object = o;
    rig.enemy = built.enemy;
    // Damage is set on the enemy, not on its weapons. The attack state passes it on: with 9 here,
    // the bow reports 9 right after ShootState is entered.
    setField(*rig.enemy, "_damage", options.damage);

    child(*scene, *o, "Blade", kBladeCentre);
    child(*scene, *o, "Hand", kArrowStart);
    rig.sword = o->addComponent<bw::EnemySwordHitter>();
    // The path names the object and the field's type picks the component, so "Enemy" is the
    // animator here and the sword hitter in _swordHitter below.
    setField(*rig.sword, "_animator", "Enemy");
    setField(*rig.sword, "_attackCentre", "Enemy/Blade");
    rig.bow = o->addComponent<bw::BowShooter>();
    setField(*rig.bow, "_animator", "Enemy");
    setField(*rig.bow, "_startArrowTransform", "Enemy/Hand");
    setField(*rig.bow, "_arrowTemplete", options.arrowTemplate);

    // Each volume sits on its own child, so that the two triggers report separately. With the
    // default radii, a hero 5 units ahead is inside the sight of 12 but outside the reach of 1.5.
    eng::Object* reach = child(*scene, *o, "Reach", {0.f, 1.f, 0.f});
    auto* reachVolume = reach->addComponent<eng::SphereCollider>();
    reachVolume->isTrigger = true;
    reachVolume->radius = options.reachRadius;
    rig.reach = reach->addComponent<bw::AttackStarter>();
    eng::Object* sight = child(*scene, *o, "Sight", {0.f, 1.f, 0.f});
    auto* sightVolume = sight->addComponent<eng::SphereCollider>();
    sightVolume->isTrigger = true;
    sightVolume->radius = options.sightRadius;
    rig.sight = sight->addComponent<bw::EnemyVisibilityRange>();

    // The order of these four states is part of the wiring: HitState is "Enemy" and a state added
    // by the caller is "Enemy#4". Another state inserted here would shift that index.
    rig.hitState = addDisabled<bw::HitState>(*o);
    setField(*rig.hitState, "_swordHitter", "Enemy");
    rig.shootState = addDisabled<bw::ShootState>(*o);
    setField(*rig.shootState, "_bow", "Enemy");
    setField(*rig.shootState, "_isRotateToTarget", options.rotateToTarget);
    rig.pursuitState = addDisabled<bw::PursuitState>(*o);
    rig.router = addDisabled<bw::AttacksRouter>(*o);
    setField(*rig.router, "_hitState", "Enemy");
    setField(*rig.router, "_pursuitState", "Enemy");
    setField(*rig.router, "_shootState", "Enemy");
    // The callback is optional, and calling an empty std::function would throw.
    if (wire) wire(rig);
    o->setActive(true);
    return rig;
}

bw::Player& AttacksTest::makeHero(glm::vec3 position, bool twoColliders) {
    const game_testing::HeroBody hero = game_testing::buildHero(*scene, {.position = position});
    hero.box->size = {0.8f, 2.4f, 0.8f};
    // Half the height of 2.4 lifts the box so that its bottom is at the hero's position and its
    // top 2.4 above it. An arrow aimed 2 units above his feet therefore still meets the box.
    hero.box->center = {0.f, 1.2f, 0.f};
    if (twoColliders) {
        eng::Object* torso = child(*scene, *hero.object, "Torso", {0.f, 1.f, 0.f});
        // The radius of 0.35 is below the box's half width of 0.4, so the sphere does not stick
        // out.
        torso->addComponent<eng::SphereCollider>()->radius = 0.35f;
    }
    hero.object->setActive(true);
    return *hero.player;
}

// Both kinds of block are the same solid box; the Walls component alone makes the difference for
// an arrow, which breaks on it and flies through a plain block.
eng::Object* AttacksTest::makeBlock(const char* name, glm::vec3 position, glm::vec3 size, bool isWall) {
    eng::Object& block = makeBox(name, position, size);
    if (isWall) block.addComponent<bw::Walls>();
    return &block;
}

// Goes around the bow, so there is no delay and no animation, and the damage is the argument
// instead of an enemy's. The template's root has to carry an Arrow. The returned reference is good
// only while that arrow exists.
bw::Arrow& AttacksTest::shootArrow(glm::vec3 from, glm::vec3 target, float damage, const std::string& arrowTemplate) {
    bw::Arrow* arrow = spawn(arrowTemplate, from).getComponent<bw::Arrow>();
    arrow->Shoot(target, damage);
    return *arrow;
}

}  // namespace attacks_test
