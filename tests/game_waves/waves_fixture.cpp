/*
 * Builds the enemies, groups, waves and hero that the wave tests play with, and reads back their
 * state. The constructor writes the content files and starts a world; the builders then nest, a
 * wave making its stages, a stage's group and that group's enemies, and return plain pointers to
 * objects the scene owns. Those pointers serve only as long as the world they were made in.
 * Killing and the state queries work on what the builders returned.
 */
#include "tests/game_waves/waves_fixture.h"

#include <functional>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/effects/explosion.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_machine.h"
#include "game/enemies/timer.h"
#include "game/player/player.h"
#include "game/waves/enemies_group.h"
#include "game/waves/enemies_wave.h"
#include "game/waves/wave_stage.h"
#include "tests/game_support/enemy_builder.h"
#include "tests/game_support/hero_builder.h"

namespace waves_test {

// Lets the grunt template below name this state by its type in JSON.
BW_REGISTER_COMPONENT(StandState);

StandState::~StandState() = default;

// Each object's components are checked before its children, and inactive objects are visited as
// well. Components without type information or without a declared check are passed over.
std::vector<std::string> checkAll(const std::vector<const eng::Object*>& roots) {
    RecordingCheck check;
    // Held in a std::function so that the lambda can call itself by name for the children.
    std::function<void(const eng::Object&)> visit = [&](const eng::Object& o) {
        for (const auto& c : o.components()) {
            const eng::TypeInfo* type = c->typeInfo();
            if (!type || !type->check) continue;
            // Set before each check, because the recorder puts this path in front of every message
            // it receives.
            check.at = o.path();
            type->check(type->fromComponent(c.get()), check);
        }
        for (const auto& child : o.children()) visit(*child);
    };
    for (const eng::Object* root : roots) visit(*root);
    return check.lines;
}

namespace {

// The references written as "." point at the enemy's own object, so the template works under
// whatever name a level gives it. The state machine and its state start disabled, leaving the
// behaviour to be switched on later.
constexpr const char* kGrunt = R"({"root": {"name": "Grunt", "position": [0, 0, 2], "components": [
    {"type": "Enemy", "_health": 10, "_stateMachine": ".", "_popUpTextTemplate": "templates/number.json"},
    {"type": "EnemyStateMachine", "enabled": false, "_firstState": "."},
    {"type": "StandState", "enabled": false, "_transitions": []},
    {"type": "Explosion"},
    {"type": "MeshRenderer"},
    {"type": "MaterialColorSwitcher", "_meshRenderer": "."},
    {"type": "SizeScaler"}]}})";

}  // namespace

// The files are written first, so that they are in place when the world starts.
WavesTest::WavesTest() {
    content.write(kGruntTemplate, kGrunt);
    content.writeHeroBundle();
    content.writeNumberTemplate(game_testing::NumberStyle::Bare);
    content.copy(eng::Text::kDefaultFont);
    content.copy("project.json");
    startWorld();
}

// The world goes first, while the base class's other members, the content among them, still exist.
WavesTest::~WavesTest() { tw.reset(); }

eng::Object& WavesTest::node(const std::string& name, eng::Object* parent) { return *scene->createObject(name, parent); }

TestEnemy WavesTest::makeEnemy(eng::Object& parent, const std::string& name) {
    TestEnemy made;
    // The die effect hides the enemy, as the real ones do.
    const game_testing::EnemyBody body = game_testing::buildEnemy(
        *scene, {.name = name, .health = 10.f, .dieEffect = [](eng::Object& o) { o.addComponent<bw::Explosion>(); }});
    made.object = body.object;
    made.enemy = body.enemy;
    made.machine = body.object->addComponent<bw::EnemyStateMachine>();
    // Disabled so that a later enabled state can only mean the enemy's behaviour was started,
    // which is what started() reports.
    made.machine->setEnabled(false);
    game_testing::addDisabled<StandState>(*body.object);
    // A bare name is the enemy's whole path while it is still a root, so the fields are set before
    // it moves under its group.
    setField(*made.machine, "_firstState", name);
    setField(*made.enemy, "_stateMachine", name);
    body.object->setParent(&parent, false);  // hidden under its group
    return made;
}

TestGroup WavesTest::makeGroup(eng::Object& parent, const std::string& name, int enemies, bool activeAtStart) {
    TestGroup made;
    made.object = &node(name, &parent);
    made.group = made.object->addComponent<bw::EnemiesGroup>();
    setField(*made.group, "_isEnemiesActiveAtStart", activeAtStart);
    for (int i = 0; i < enemies; ++i) made.enemies.push_back(makeEnemy(*made.object, name + "E" + std::to_string(i)));
    return made;
}

// Names grow from the wave's: wave "W" has stage "WS0", group "WS0G" and enemy "WS0GE0". This
// keeps them distinct within a wave, which matters because enemies are wired by name.
TestWave WavesTest::makeWave(eng::Object& parent, const std::string& name, int stages, float activatingDelay) {
    TestWave made;
    made.object = &node(name, &parent);
    made.object->addComponent<bw::Timer>();
    made.wave = made.object->addComponent<bw::EnemiesWave>();
    // The full path is needed because a wave may sit under a generator, as in "Waves/W0".
    setField(*made.wave, "_timer", made.object->path());
    for (int s = 0; s < stages; ++s) {
        const std::string stageName = name + "S" + std::to_string(s);
        eng::Object& stage = node(stageName, made.object);
        made.stages.push_back(stage.addComponent<bw::WaveStage>());
        setField(*made.stages.back(), "_activatingDelay", activatingDelay);
        // Added in step with the stages, so groups[s] is the group of stages[s].
        made.groups.push_back(makeGroup(stage, stageName + "G", 1));
    }
    return made;
}

bw::Player& WavesTest::makeHero(glm::vec3 position, int colliders) {
    const game_testing::HeroBody built = game_testing::buildHero(*scene, {.position = position});
    built.object->setLayer(8);  // "Player"
    // Starts at 1 because the built body counts as the first collider: asking for 3 adds two
    // spheres, at heights 0.2 and 0.4.
    for (int i = 1; i < colliders; ++i) {
        auto* sphere = built.object->addComponent<eng::SphereCollider>();
        sphere->center = {0.f, 0.2f * static_cast<float>(i), 0.f};
    }
    // Activated last, so the hero comes alive with his layer and all his colliders in place.
    built.object->setActive(true);
    hero = built.object;
    return *built.player;
}

// Hidden enemies are skipped, so killing a stage that has not come, or one already cleared, does
// nothing.
void WavesTest::kill(const TestGroup& group) {
    for (const TestEnemy& e : group.enemies)
        if (shown(e)) e.enemy->Kill();
}

// Looks at the whole chain of parents: an enemy that is active itself still counts as hidden under
// an inactive wave.
bool WavesTest::shown(const TestEnemy& enemy) { return enemy.object->activeInHierarchy(); }

bool WavesTest::started(const TestEnemy& enemy) { return enemy.machine->enabled(); }

// Returns copies in the order the facts are held, which lets a test match the i-th fact to the
// i-th wave.
std::vector<bw::GameFact> WavesTest::facts(bw::FactKind kind) const {
    std::vector<bw::GameFact> out;
    // The enemies' facts: the hero's own are not the waves' business.
    for (const bw::GameFact& f : bw::FactsOf(**tw).Facts())
        if (f.kind == kind && !f.hero) out.push_back(f);
    return out;
}

}  // namespace waves_test
