/*
 * Builds a complete little game in a temporary content folder and drives it frame by frame for the
 * attack tests. The JSON constants become content files, the world is opened on that folder, and
 * the floor, joystick UI and hero follow in that order, since the hero's input is wired to the
 * joystick by its scene path. Handlers on the hero's events then fill the arena's counters and
 * vectors, which tests compare with what they expect. Time moves only through frame(), on which
 * the other waiting helpers are built.
 */
#include "tests/game_player_attack/attack_fixture.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/enemies/enemy.h"
#include "game/player/enemy_detector.h"
#include "game/player/player.h"
#include "game/player/player_input.h"
#include "game/player/player_mover.h"
#include "game/player/player_sword_hitter.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"
#include "tests/game_support/screen_canvas.h"
#include "tests/game_support/spawn_template.h"
#include "tests/game_support/spell_kinds.h"

namespace attack_test {

// The enemy and orb templates below name these two types in their "type" fields, so both must be
// registered under exactly these names before a template is loaded.
BW_REGISTER_COMPONENT(StandingDeath);
BW_REGISTER_COMPONENT(CountingBlast);

namespace {

// A low hop (0.2 at its peak), so the blade stays at the enemies' height during a jump.
const char* const kJumpCurve = R"({"type": "JumpCurve", "keys": [[0, 0], [0.5, 1], [1, 0]]})";

// Strike, Rage and Throw allow "toSelf", so a new trigger restarts the clip and its events even if
// that state is already playing; follow-up strikes depend on this. Rage shares the strike clip, so
// both kinds of strike keep the same timing. An exitTime of 1 means the whole clip plays before
// Idle returns.
const char* const kController = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "AttackNumber", "type": "int"},
    {"name": "Attack", "type": "trigger"},
    {"name": "RageAttack", "type": "trigger"},
    {"name": "Throw", "type": "trigger"},
    {"name": "Died", "type": "bool"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "anim/idle.clip.json"},
    {"name": "Strike", "clip": "anim/strike.clip.json"},
    {"name": "Rage", "clip": "anim/strike.clip.json"},
    {"name": "Throw", "clip": "anim/throw.clip.json"},
    {"name": "Death", "clip": "anim/idle.clip.json"}
  ],
  "transitions": [
    {"from": "Any", "to": "Death", "conditions": [{"parameter": "Died", "is": true}]},
    {"from": "Any", "to": "Strike", "conditions": [{"parameter": "Attack"}], "toSelf": true},
    {"from": "Any", "to": "Rage", "conditions": [{"parameter": "RageAttack"}], "toSelf": true},
    {"from": "Any", "to": "Throw", "conditions": [{"parameter": "Throw"}], "toSelf": true},
    {"from": "Strike", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Rage", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Throw", "to": "Idle", "hasExitTime": true, "exitTime": 1}
  ]
})";
const char* const kIdleClip = R"({"length": 1, "loop": true, "tracks": {}})";
// At 0.02 s a frame, the sword is armed one frame in and EndHit comes at frame 25, five frames
// before the clip ends at 0.6 s. EndHit must stay inside the clip, or the return to Idle would
// come before it.
const char* const kStrikeClip = R"({"length": 0.6, "loop": false, "tracks": {},
  "events": [{"time": 0.02, "function": "ActivateSword"}, {"time": 0.5, "function": "EndHit"}]})";
// EndThrow has to come before the clip's 0.3 s end, because the throw tests wait for it to bring
// the attack state back to None.
const char* const kThrowClip = R"({"length": 0.3, "loop": false, "tracks": {},
  "events": [{"time": 0.05, "function": "StartThrow"}, {"time": 0.1, "function": "ReadyThrow"},
             {"time": 0.25, "function": "EndThrow"}]})";

// The health must equal AttackArena::kEnemyHealth. At 10 damage a plain strike it takes 100
// strikes to kill, so enemies outlast a series. The body is kinematic, so it neither falls nor
// gets pushed out of its place. The capsule, centred at height 1 and 2 high, spans 0 to 2 above
// the feet.
const char* const kEnemy = R"({"root": {"name": "Enemy", "layer": "Enemy", "components": [
    {"type": "Enemy", "_health": 1000, "_enemyCollider": ".", "_rigidbody": ".",
     "_popUpTextTemplate": "templates/damage_number.json"},
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2},
    {"type": "MeshRenderer", "mesh": "capsule"},
    {"type": "MaterialColorSwitcher", "_meshRenderer": "."},
    {"type": "StandingDeath"}
  ]}})";

const char* const kSpellKind = R"({"type": "SpellData", "_icon": "", "_label": "Bolt"})";
// The "_spellData" path must be the one the constructor writes kSpellKind to. CountingBlast sits
// on the orb itself, which is where "ActiveSpell" points.
const char* const kOrb = R"({"root": {"name": "Orb", "components": [
    {"type": "Rigidbody"},
    {"type": "SphereCollider", "radius": 0.2},
    {"type": "CircleMoverEffect"},
    {"type": "CountingBlast"},
    {"type": "SpellCaster", "_spellData": "data/spells/bolt.json", "_mover": ".", "ActiveSpell": "."}
  ]}})";

// The hero stands with his origin at his feet, facing +Z. The sword's trigger box runs from 0.3
// to 1.5 in front of his centre, at chest height.
std::string HeroTemplate(const HeroOptions& o) {
    // The attack controller is built apart from the rest because three of its references are
    // optional. An option that is off leaves the key out altogether, so the field stays unset.
    nlohmann::json attacker = {{"type", "PlayerAttacker"}, {"_playerMover", "."}, {"_swordHiter", "."}};
    // The three options are not alike: without a detector the controller logs an error and
    // TryAttack throws, while a missing thrower or relay only means that no spell is thrown.
    if (o.detector) attacker["_enemyDetecter"] = ".";
    if (o.thrower) attacker["_spellThrower"] = ".";
    if (o.relay) attacker["_throwCallbacker"] = ".";
    // Rotation is frozen on every axis so that physics can't tip the hero over. The blade is 0.2
    // thick at height 1, so a 0.2 hop lifts it to at most 1.3, still well within an enemy's 0 to 2
    // capsule. The search radius of 12 covers the enemies the throw tests place 7 away.
    nlohmann::json hero = nlohmann::json::parse(R"({"root": {"name": "Hero", "layer": "Player", "components": [
    {"type": "Player", "_statsBundleData": "data/stats/test_hero.json"},
    {"type": "Rigidbody", "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true},
    {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2},
    {"type": "Animator", "controller": "anim/hero.controller.json", "applyToParts": false},
    {"type": "PlayerJumper", "_animationCurve": "data/jump_curve.json", "_heightMultiplier": 0.2},
    {"type": "PlayerMover", "_animator": ".", "_jumper": "."},
    {"type": "PlayerSwordHitter", "_sword": "Sword", "_animator": ".", "_trail": "Trails/Plain",
     "_fireTrail": "Trails/Fire", "_electroTrail": "Trails/Electro"},
    {"type": "VisibilityRange", "_searchRadius": 12},
    {"type": "EnemyDetector", "_visibilityRange": "."},
    {"type": "SpellHolder", "_container": "Orbit"},
    {"type": "Throw"},
    {"type": "SpellThrower", "_animator": ".", "_spellHolder": ".", "_handPosition": "Hand", "_throw": "."},
    {"type": "PlayerInput", "_playerMover": ".", "_playerAttacker": "."},
    {"type": "PlayerDieder", "_player": ".", "_playerInput": ".", "_animator": "."}
  ],
  "children": [
    {"name": "Sword", "position": [0, 1, 0.9], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [0.2, 0.2, 1.2]},
      {"type": "PlayerSword", "_hitEffect": "Sword/Hit", "_criticalDamageEffect": "Sword/Critical"}
    ], "children": [
      {"name": "Hit", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"name": "Critical", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}
    ]},
    {"name": "Trails", "children": [
      {"name": "Plain", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": true}]},
      {"name": "Fire", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": true}]},
      {"name": "Electro", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": true}]}
    ]},
    {"name": "Orbit", "position": [0, 2.5, 0]},
    {"name": "Hand", "position": [0.4, 1.2, 0.2]}
  ]}})");
    auto& components = hero["root"]["components"];
    // Counting from 0, SpellThrower is 11 and PlayerInput is 12, so the attacker lands between
    // them. Adding or removing a component ahead of that point means changing the 12.
    components.insert(components.begin() + 12, attacker);  // after the thrower, before the input
    return hero.dump(2);
}

}  // namespace

// Every file is written before the world opens on the folder. Member order matters too: `tw` is
// declared after `content` and the event records, so the world is destroyed while the folder and
// everything the handlers write to still exist.
AttackArena::AttackArena(const HeroOptions& options) {
    content.copy("project.json");
    content.copy(eng::Text::kDefaultFont);
    content.writeHeroBundle();
    content.write("data/jump_curve.json", kJumpCurve);
    content.write("data/spells/bolt.json", kSpellKind);
    content.write("anim/hero.controller.json", kController);
    content.write("anim/idle.clip.json", kIdleClip);
    content.write("anim/strike.clip.json", kStrikeClip);
    content.write("anim/throw.clip.json", kThrowClip);
    // This path is the one the enemy template gives as its "_popUpTextTemplate".
    content.writeNumberTemplate(game_testing::NumberStyle::Bare, "templates/damage_number.json", "DamageNumber");
    content.write("templates/enemy.json", kEnemy);
    content.write("templates/orb.json", kOrb);
    content.write("templates/hero.json", HeroTemplate(options));

    // The fixed step is set to the same kStep that frame() advances by. With half that value, for
    // example, each frame would hold two physics steps and the frame counts in the tests would no
    // longer match.
    tw = std::make_unique<testing_support::TestWorld>(5, content.path());
    (*tw)->time().setFixedDeltaTime(kStep);
    eng::Scene& scene = tw->scene();
    // The box is 1 high and centred at -0.5, so its top lies at height 0, where the hero and
    // enemies have their feet.
    eng::Object* floor = scene.createObject("Floor");
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->addComponent<eng::BoxCollider>()->size = {100.f, 1.f, 100.f};
    buildUi();
    spawnHero(options);
}

AttackArena::~AttackArena() {
    // Hitted is looked up by world rather than on the hero's component, so its handler is removed
    // explicitly while the world still exists. A token of 0 means nothing was subscribed.
    if (hittedToken) bw::PlayerAttacker::Hitted(**tw).remove(hittedToken);
}

void AttackArena::buildUi() {
    eng::Scene& scene = *(*tw)->activeScene();
    // Laid out for the canvas's own default resolution, not the HUD's.
    eng::Object* canvas = &game_testing::makeScreenCanvas(scene, "Canvas", {1920.f, 1080.f});
    // A 300 x 300 zone in the bottom-left corner with its ring and knob.
    eng::Object& zone = eng::createUiObject(scene, "Stick", canvas, {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0}});
    zone.addComponent<eng::UiImage>();
    // Anchors of 0.5 centre the 200-wide ring in the 300-wide zone, leaving 50 on each side; the
    // knob is centred in the ring the same way.
    eng::Object& ring = eng::createUiObject(scene, "Ring", &zone, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}});
    ring.addComponent<eng::UiImage>();
    eng::Object& knob = eng::createUiObject(scene, "Knob", &ring, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {0, 0}});
    knob.addComponent<eng::UiImage>();
    joystick = zone.addComponent<eng::Joystick>();
    joystick->background = ring.getComponent<eng::RectTransform>();
    joystick->handle = knob.getComponent<eng::RectTransform>();
}

// The options are unused here because HeroTemplate has already put them into the file being
// spawned.
void AttackArena::spawnHero(const HeroOptions&) {
    hero = &game_testing::spawnTemplate(*(*tw)->activeScene(), "templates/hero.json");
    // The joystick lives outside the hero's template, so this reference can only be set once both
    // exist. The path must match the names given in buildUi().
    setField(*hero->getComponent<bw::PlayerInput>(), "_joystick", "Canvas/Stick");

    bw::PlayerAttacker& a = attacker();
    // These handlers capture `this`, which is one reason the arena can't be copied: a copy's
    // counters would never move.
    a.AttackStarted.add([this] { ++attackStarted; });
    a.AttackEneded.add([this] { ++attackEnded; });
    a.AttackBegan.add([this](State s) { began.push_back(s); });
    a.Attacked.add([this](State s) { attacked.push_back(s); });
    hittedToken = bw::PlayerAttacker::Hitted(**tw).add([this](float damage) { hitted.push_back(damage); });
    hitter().HitEnded.add([this] { ++hitEnded; });
    // Only the number of kinds is kept. With one orb held, a throw records 1.
    thrower().ThrowBegined.add([this](std::vector<const bw::SpellData*> kinds) { throwOffers.push_back(kinds.size()); });
}

bw::Enemy& AttackArena::spawnEnemy(glm::vec3 p, const std::string& name) {
    eng::Object& o = game_testing::spawnTemplate(*(*tw)->activeScene(), "templates/enemy.json", p);
    // Every clone starts with the template's name, so the caller's name is applied afterwards to
    // tell enemies apart.
    o.setName(name);
    return *o.getComponent<bw::Enemy>();
}

void AttackArena::giveSpell() {
    // The holder receives the SpellCaster of the loaded template itself, not of an object spawned
    // in the scene. The local handle keeps the template at hand for the length of the call.
    auto source = (*tw)->content().loadTemplate("templates/orb.json");
    holder().ReturnSpell(*source->root->getComponent<bw::SpellCaster>());
}

void AttackArena::frame() {
    // Input goes in before the step, so a press or stick change queued by a test takes effect in
    // this very frame.
    feed.deliver((*tw)->input());
    (*tw)->step(kStep);
}

void AttackArena::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// The condition is tested before the clock, so one that already holds costs no frame, and one met
// by the last frame before the deadline still counts as true. The limit is in world time: 1 second
// is about 50 frames.
bool AttackArena::runUntil(const std::function<bool()>& done, float seconds) {
    const double end = (*tw)->time().time() + seconds;
    while (!done()) {
        if ((*tw)->time().time() >= end) return false;
        frame();
    }
    return true;
}

// Waits for either outcome of a search, an enemy found or an enemy lost. It gives up after 1
// second of world time without telling the caller, so a test that needs a result must check for
// it.
void AttackArena::untilNextSearch() {
    auto& range = *hero->getComponent<bw::VisibilityRange>();
    bool searched = false;
    const auto found = range.EnemyDetected.add([&searched](bw::Enemy*) { searched = true; });
    const auto lost = range.EnemyLossed.add([&searched] { searched = true; });
    runUntil([&searched] { return searched; }, 1.f);
    // Both handlers refer to the local `searched`, so they must be gone before this method
    // returns.
    range.EnemyDetected.remove(found);
    range.EnemyLossed.remove(lost);
}

// These accessors look the component up on each call and dereference it unchecked, so they rely on
// the hero template carrying every one of these types.
bw::PlayerAttacker& AttackArena::attacker() const { return *hero->getComponent<bw::PlayerAttacker>(); }
bw::Player& AttackArena::player() const { return *hero->getComponent<bw::Player>(); }
bw::PlayerMover& AttackArena::mover() const { return *hero->getComponent<bw::PlayerMover>(); }
bw::PlayerSwordHitter& AttackArena::hitter() const { return *hero->getComponent<bw::PlayerSwordHitter>(); }
bw::EnemyDetector& AttackArena::detector() const { return *hero->getComponent<bw::EnemyDetector>(); }
bw::SpellHolder& AttackArena::holder() const { return *hero->getComponent<bw::SpellHolder>(); }
bw::SpellThrower& AttackArena::thrower() const { return *hero->getComponent<bw::SpellThrower>(); }
bw::PlayerInput& AttackArena::input() const { return *hero->getComponent<bw::PlayerInput>(); }
eng::Animator& AttackArena::animator() const { return *hero->getComponent<eng::Animator>(); }
glm::vec3 AttackArena::heroPosition() const { return hero->transform().position(); }

// The name matches data/spells/bolt.json, the kind the orbs carry, so the result can be given to
// the thrower as the player's choice.
const bw::SpellData* AttackArena::spellKind() const { return game_testing::spellKind(**tw, "bolt"); }

int AttackArena::errors() const { return (*tw)->errorCount(); }

// Joins the log one entry per line, for failure messages and for tests that search it for a
// particular error.
std::string AttackArena::logText() const {
    std::string text;
    for (auto& line : tw->logLines()) text += line + "\n";
    return text;
}

}  // namespace attack_test
