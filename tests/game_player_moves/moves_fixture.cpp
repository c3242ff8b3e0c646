/*
 * Builds the arena for the movement tests by writing JSON content into a temporary folder and
 * cloning the hero and enemies from it into a fresh world. The constructor writes the hero's
 * files, then opens the world and lays the floor, while an enemy template is written when its
 * health is first asked for. Each spawned enemy gets a log fed by its events, stored at the same
 * index as its pointer so that a lookup can pair them. The event handlers hold references to those
 * logs, which is why the world is torn down before the members.
 */
#include "tests/game_player_moves/moves_fixture.h"

#include <filesystem>
#include <stdexcept>

#include "engine/camera/camera_brain.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace moves_test {

// The enemy template names this component by type in its JSON, so it has to be registered before
// an enemy is cloned.
BW_REGISTER_COMPONENT(DieEffectProbe);

// The object is only deactivated, not destroyed, so a test can still read the recorded blows
// afterwards.
void DieEffectProbe::Activate(glm::vec3 attackPosition) {
    blows.push_back(attackPosition);
    object().setActive(false);
}

// Force and radius are dropped, so both kinds of blow end up in the same list.
void DieEffectProbe::Activate(glm::vec3 position, float, float) { Activate(position); }

namespace {

// Peak 1 halfway; the hero template scales it by 2.
const char* const kJumpCurve = R"({"type": "JumpCurve", "keys": [[0, 0], [0.5, 1], [1, 0]]})";

// Every strike (base, automatic, rage) plays one 0.5 s clip that arms the sword at 0.1 s and
// ends the strike at 0.4 s.
const char* const kController = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "AttackNumber", "type": "int"},
    {"name": "Attack", "type": "trigger"},
    {"name": "RageAttack", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "anim/idle.clip.json"},
    {"name": "Strike", "clip": "anim/strike.clip.json"},
    {"name": "Rage", "clip": "anim/strike.clip.json"}
  ],
  "transitions": [
    {"from": "Any", "to": "Strike", "conditions": [{"parameter": "Attack"}], "toSelf": true},
    {"from": "Any", "to": "Rage", "conditions": [{"parameter": "RageAttack"}], "toSelf": true},
    {"from": "Strike", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Rage", "to": "Idle", "hasExitTime": true, "exitTime": 1}
  ]
})";
const char* const kIdleClip = R"({"length": 1, "loop": true, "tracks": {}})";
// At 0.02 s a step the two events fall about 5 and 20 steps into the strike, and the clip ends at
// about step 25.
const char* const kStrikeClip = R"({"length": 0.5, "loop": false, "tracks": {},
  "events": [{"time": 0.1, "function": "ActivateSword"}, {"time": 0.4, "function": "EndHit"}]})";

// The hero stands with its origin at its feet. The sword's trigger box runs from 0.3 to 1.5 in
// front of the hero's centre, at chest height.
const char* const kHero = R"({"root": {"name": "Hero", "components": [
    {"type": "Player", "_statsBundleData": "data/stats/test_hero.json"},
    {"type": "Rigidbody", "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true},
    {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2},
    {"type": "Animator", "controller": "anim/hero.controller.json", "applyToParts": false},
    {"type": "PlayerJumper", "_animationCurve": "data/jump_curve.json", "_heightMultiplier": 2},
    {"type": "PlayerMover", "_animator": ".", "_jumper": "."},
    {"type": "PlayerSwordHitter", "_sword": "Sword", "_animator": ".", "_trail": "Trails/Plain",
     "_fireTrail": "Trails/Fire", "_electroTrail": "Trails/Electro"}
  ],
  "children": [
    {"name": "Sword", "position": [0, 1, 0.9], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [0.2, 0.2, 1.2]},
      {"type": "PlayerSword", "_hitEffect": "Sword/Hit", "_criticalDamageEffect": "Sword/Critical",
       "_areaAttackEffect": "Sword/Area"}
    ], "children": [
      {"name": "Hit", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"name": "Critical", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"name": "Area", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}
    ]},
    {"name": "Trails", "children": [
      {"name": "Plain", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": true}]},
      {"name": "Fire", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": true}]},
      {"name": "Electro", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": true}]}
    ]}
  ]}})";

}  // namespace

MovesTest::MovesTest() {
    content.writeHeroBundle();
    // The hero template and the controller refer to these files by path, so a rename here has to
    // be repeated in the JSON above.
    content.write("data/jump_curve.json", kJumpCurve);
    content.write("anim/hero.controller.json", kController);
    content.write("anim/idle.clip.json", kIdleClip);
    content.write("anim/strike.clip.json", kStrikeClip);
    content.write("templates/hero.json", kHero);
    // The enemy template points its _popUpTextTemplate at this path.
    content.writeNumberTemplate(game_testing::NumberStyle::Bare, "templates/damage_number.json", "DamageNumber");
    // The damage numbers' label reads the game's own font.
    content.copy(eng::Text::kDefaultFont);
    openWorld(7);
    (*tw)->time().setFixedDeltaTime(kStep);
    scene = &tw->scene();
    // Centred at y -0.5 and 1 high, the floor has its top at y 0, where heroes and enemies are
    // spawned with their origin at their feet.
    makeBox("Floor", {0.f, -0.5f, 0.f}, {100.f, 1.f, 100.f});
}

MovesTest::~MovesTest() { tw.reset(); }  // the enemies' logs outlive the world whose events fill them

// The pitch stays at 20 degrees whatever the yaw, so the direction tests also show that a tilted
// camera leaves the controls horizontal.
eng::Object& MovesTest::camera(float yaw) {
    eng::Object* camera = (*tw)->activeScene()->createObject("MainCamera");
    camera->transform().setEulerAngles({20.f, yaw, 0.f});
    camera->addComponent<eng::CameraBrain>();
    return *camera;
}

// Sets the hero pointer that the fixture's accessors dereference, so call this before using any of
// them; a second call redirects them to the new hero.
bw::Player& MovesTest::spawnHero(glm::vec3 p) {
    hero = &spawn("templates/hero.json", p);
    return *hero->getComponent<bw::Player>();
}

// The file name carries the health in hundredths: 100 gives enemy_10000.json and 12.5 gives
// enemy_1250.json. Enemies of equal health share one file, and healths need to differ by at least
// a hundredth to be told apart.
std::string MovesTest::enemyTemplate(float health) {
    const std::string path = "templates/enemy_" + std::to_string(static_cast<int>(health * 100)) + ".json";
    if (std::filesystem::exists(content.path() / path)) return path;
    content.write(path, R"({"root": {"name": "Enemy", "components": [
        {"type": "Enemy", "_health": )" + std::to_string(health) + R"(, "_enemyCollider": ".", "_rigidbody": ".",
         "_popUpTextTemplate": "templates/damage_number.json"},
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2},
        {"type": "MeshRenderer", "mesh": "capsule"},
        {"type": "MaterialColorSwitcher", "_meshRenderer": "."},
        {"type": "DieEffectProbe"}
      ]}})");
    return path;
}

bw::Enemy& MovesTest::spawnEnemy(glm::vec3 p, float health, const std::string& name) {
    eng::Object* o = &spawn(enemyTemplate(health), p);
    o->setName(name);
    bw::Enemy& enemy = *o->getComponent<bw::Enemy>();
    // The handlers below capture this log by reference. Holding it through a unique_ptr keeps its
    // address fixed when logs_ grows and moves its elements.
    auto& log = *logs_.emplace_back(std::make_unique<EnemyLog>());
    // Has to be pushed together with the log, because logOf relies on both vectors having the same
    // order.
    logged_.push_back(&enemy);
    enemy.HealthChanged.add([&log](float f) { log.health.push_back(f); });
    enemy.Pushed.add([&log](glm::vec3 p) { log.pushes.push_back(p); });
    enemy.Died.add([&log] { ++log.deaths; });
    return enemy;
}

// Matches by address, so it needs the very enemy that spawnEnemy returned. The result is the live
// log, which goes on filling as the world runs.
const EnemyLog& MovesTest::logOf(const bw::Enemy& enemy) const {
    for (size_t i = 0; i < logged_.size(); ++i)
        if (logged_[i] == &enemy) return *logs_[i];
    throw std::logic_error("enemy not spawned by the fixture");
}

// The path is relative to the hero, such as "Sword/Hit" or "Trails/Fire", and has to name an
// existing child with a particle system, since neither lookup is checked.
eng::ParticleSystem& MovesTest::effect(const std::string& path) const {
    return *hero->find(path)->getComponent<eng::ParticleSystem>();
}

}  // namespace moves_test
