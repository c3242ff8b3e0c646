#include "tests/game_player_moves/moves_fixture.h"

#include <filesystem>
#include <fstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera_brain.h"
#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/reflect/template_ref.h"
#include "engine/ui/text.h"

namespace moves_test {

BW_REGISTER_COMPONENT(DieEffectProbe);

void DieEffectProbe::Activate(glm::vec3 attackPosition) {
    blows.push_back(attackPosition);
    object().setActive(false);
}

void DieEffectProbe::Activate(glm::vec3 position, float, float) { Activate(position); }

namespace {

// Health 100, Damage 10, Speed 5, Resist 0.
const char* const kBundle = R"({"type": "StatsBundleData", "_statsData": [
    {"Label": "Health", "Icon": "", "Value": 100, "ValuePerLevel": 20},
    {"Label": "Damage", "Icon": "", "Value": 10, "ValuePerLevel": 3},
    {"Label": "Speed", "Icon": "", "Value": 5, "ValuePerLevel": 0.5},
    {"Label": "Resist", "Icon": "", "Value": 0, "ValuePerLevel": 5}]})";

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

const char* const kDamageNumber = R"({"root": {"name": "DamageNumber", "components": [
    {"type": "Text"}, {"type": "PopUpText", "_text": "."}]}})";

}  // namespace

MovesTest::MovesTest() {
    writeContent("data/stats/test_hero.json", kBundle);
    writeContent("data/jump_curve.json", kJumpCurve);
    writeContent("anim/hero.controller.json", kController);
    writeContent("anim/idle.clip.json", kIdleClip);
    writeContent("anim/strike.clip.json", kStrikeClip);
    writeContent("templates/hero.json", kHero);
    writeContent("templates/damage_number.json", kDamageNumber);
    // The damage numbers' label reads the game's own font.
    std::filesystem::create_directories(content.path() / "fonts");
    std::filesystem::copy_file(std::filesystem::path(BW_CONTENT_DIR) / eng::Text::kDefaultFont,
                               content.path() / eng::Text::kDefaultFont);
    tw = std::make_unique<testing_support::TestWorld>(7, content.path());
    (*tw)->time().setFixedDeltaTime(kStep);
    eng::Scene& scene = tw->scene();
    eng::Object* floor = scene.createObject("Floor");
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->addComponent<eng::BoxCollider>()->size = {100.f, 1.f, 100.f};
}

MovesTest::~MovesTest() = default;

void MovesTest::writeContent(const std::string& relative, const std::string& text) const {
    const auto file = content.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

eng::Object& MovesTest::camera(float yaw) {
    eng::Object* camera = (*tw)->activeScene()->createObject("MainCamera");
    camera->transform().setEulerAngles({20.f, yaw, 0.f});
    camera->addComponent<eng::CameraBrain>();
    return *camera;
}

bw::Player& MovesTest::spawnHero(glm::vec3 p) {
    auto heroTemplate = (*tw)->content().loadTemplate("templates/hero.json");
    hero = (*tw)->activeScene()->instantiate(*heroTemplate->root, p, glm::quat(1.f, 0.f, 0.f, 0.f));
    return *hero->getComponent<bw::Player>();
}

std::string MovesTest::enemyTemplate(float health) {
    const std::string path = "templates/enemy_" + std::to_string(static_cast<int>(health * 100)) + ".json";
    if (std::filesystem::exists(content.path() / path)) return path;
    writeContent(path, R"({"root": {"name": "Enemy", "components": [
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
    auto source = (*tw)->content().loadTemplate(enemyTemplate(health));
    eng::Object* o = (*tw)->activeScene()->instantiate(*source->root, p, glm::quat(1.f, 0.f, 0.f, 0.f));
    o->setName(name);
    bw::Enemy& enemy = *o->getComponent<bw::Enemy>();
    auto& log = *logs_.emplace_back(std::make_unique<EnemyLog>());
    logged_.push_back(&enemy);
    enemy.HealthChanged.add([&log](float f) { log.health.push_back(f); });
    enemy.Pushed.add([&log](glm::vec3 p) { log.pushes.push_back(p); });
    enemy.Died.add([&log] { ++log.deaths; });
    return enemy;
}

const EnemyLog& MovesTest::logOf(const bw::Enemy& enemy) const {
    for (size_t i = 0; i < logged_.size(); ++i)
        if (logged_[i] == &enemy) return *logs_[i];
    throw std::logic_error("enemy not spawned by the fixture");
}

eng::ParticleSystem& MovesTest::effect(const std::string& path) const {
    return *hero->find(path)->getComponent<eng::ParticleSystem>();
}

std::string MovesTest::logText() const {
    std::string text;
    for (auto& line : tw->logLines()) text += line + "\n";
    return text;
}

}  // namespace moves_test
