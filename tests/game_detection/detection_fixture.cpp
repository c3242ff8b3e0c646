/*
 * Builds the scenes of the targeting tests: a hero who carries the search, the detector and three
 * indicator templates, plus enemies and bare colliders around him. The constructor fills the
 * content folder and starts the world, so a test body can place its objects at once. makeHero
 * subscribes to the search and detector events, and its handlers fill the vectors that
 * untilNextSearch and the tests read. Waiting for a search or asking for the current enemy
 * therefore needs makeHero first.
 */
#include "tests/game_detection/detection_fixture.h"

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/billboard.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy.h"
#include "game/player/attack_indikator.h"
#include "game/player/enemy_detector.h"
#include "game/player/throw_renderer.h"
#include "tests/game_support/counting_effect.h"
#include "tests/game_support/enemy_builder.h"

namespace detection_test {

namespace {

const char* const kIndicators = "templates/hero/indicators/";

}  // namespace

DetectionTest::DetectionTest() {
    // The game's layers and its shipped indicators; the arc's profile is swapped for a straight
    // line from 0 to 1 so its heights read plainly.
    content.copy("project.json");
    for (const char* file : {"attack_indikator.json", "throw_renderer.json", "throw_radius.json"})
        content.copy(std::string(kIndicators) + file);
    content.write(std::string(kIndicators) + "throw_arc_curve.json", R"({"type": "JumpCurve", "keys": [[0, 0], [1, 1]]})");
    content.writeNumberTemplate(game_testing::NumberStyle::Bare);
    content.copy(eng::Text::kDefaultFont);
    // Comes last, when the files are in place; makeHero later loads three of them by path.
    startWorld(3);
}

DetectionTest::~DetectionTest() = default;

eng::Object& DetectionTest::attach(const std::string& templatePath, eng::Object& parent) {
    // `source` holds the loaded template while its root is being copied.
    auto source = (*tw)->content().loadTemplate(templatePath);
    return *scene->instantiate(*source->root, &parent);
}

void DetectionTest::makeHero(const HeroOptions& options) {
    hero = scene->createObject("Hero");
    hero->setActive(false);  // fields first, then the creation hooks
    hero->transform().setPosition(options.position);
    thrower = hero->addComponent<SpellThrowerProbe>();
    detector = hero->addComponent<bw::EnemyDetector>();
    range = hero->addComponent<bw::VisibilityRange>();
    setField(*range, "_searchRadius", options.searchRadius);
    eng::Object& attackObject = attach(std::string(kIndicators) + "attack_indikator.json", *hero);
    eng::Object& arcObject = attach(std::string(kIndicators) + "throw_renderer.json", *hero);
    eng::Object& radiusObject = attach(std::string(kIndicators) + "throw_radius.json", *hero);
    attack = attackObject.getComponent<bw::AttackIndikator>();
    arc = arcObject.getComponent<bw::ThrowRenderer>();
    throwRadius = radiusObject.getComponent<eng::Billboard>();
    // References are set as scene paths. The child names are taken from the attached objects, so a
    // template whose root is renamed still resolves.
    setField(*detector, "_visibilityRange", "Hero");
    setField(*detector, "_attackIndikator", "Hero/" + attackObject.name());
    setField(*detector, "_throwRenderer", "Hero/" + arcObject.name());
    setField(*detector, "_throwRadius", "Hero/" + radiusObject.name());
    // As the attack controller does at its creation.
    detector->Init(options.minThrowDistance, options.minRageAttackDistance, thrower);

    // Subscribed while the hero is still inactive, so a search run on activation is recorded too.
    // The three vectors grow together: the same index in each describes one search.
    range->EnemyDetected.add([this](bw::Enemy* enemy) {
        searches.push_back(enemy->object().name());
        searchTimes.push_back((*tw)->time().time());
        searchRealTimes.push_back((*tw)->time().realtime());
    });
    // A search that finds nobody is stored as an empty name, so it still counts as a search for
    // untilNextSearch.
    range->EnemyLossed.add([this] {
        searches.push_back("");
        searchTimes.push_back((*tw)->time().time());
        searchRealTimes.push_back((*tw)->time().realtime());
    });
    detector->HitDistanceDetected.add(
        [this](bw::Enemy* enemy, float distance) { hits.push_back({enemy->object().name(), distance}); });
    hero->setActive(true);
}

// The enemy is already active on return, so the next search can find it, whether it was made
// before or after the hero.
bw::Enemy& DetectionTest::makeEnemy(const std::string& name, glm::vec3 position, const std::string& layer) {
    game_testing::EnemySetup setup{
        .name = name, .position = position, .layer = (*tw)->content().layerByName(layer), .feetAtOrigin = true};
    setup.dieEffect = [](eng::Object& o) { o.addComponent<game_testing::CountingEffect>(); };
    const game_testing::EnemyBody built = game_testing::buildEnemy(*scene, setup);
    built.object->setActive(true);
    return *built.enemy;
}

eng::Object& DetectionTest::makeProp(const std::string& name, glm::vec3 position, const std::string& layer) {
    eng::Object* o = scene->createObject(name);
    o->setLayer((*tw)->content().layerByName(layer));
    o->transform().setPosition(position);
    o->addComponent<eng::SphereCollider>()->radius = 0.3f;
    return *o;
}

void DetectionTest::untilNextSearch() {
    // Compares counts, not names, since two searches in a row may find the same enemy. Stepping
    // stops with the frame in which the search ran; 60 frames without one fail the test.
    const size_t before = searches.size();
    for (int i = 0; i < 60 && searches.size() == before; ++i) tw->frames(1);
    ASSERT_GT(searches.size(), before) << "no search ran within a second";
}

bw::Enemy* DetectionTest::currentEnemy() const {
    // Starts as null, so null is returned when TryGetEnemy writes nothing.
    bw::Enemy* enemy = nullptr;
    detector->TryGetEnemy(enemy);
    return enemy;
}

std::string DetectionTest::currentEnemyName() const {
    bw::Enemy* enemy = currentEnemy();
    return enemy ? enemy->object().name() : "";
}

// The component must be enabled and its "Ring" child active; either one alone counts as hidden.
// EXPECT_NE records a missing child but does not stop, hence the second null check in the result.
bool DetectionTest::shown(const bw::AttackIndikator& indicator) const {
    const eng::Object* ring = indicator.object().find("Ring");
    EXPECT_NE(ring, nullptr);
    return indicator.enabled() && ring && ring->activeSelf();
}

// The same rule for the throw arc, whose visible part is the "Arc" child.
bool DetectionTest::shown(const bw::ThrowRenderer& indicator) const {
    const eng::Object* line = indicator.object().find("Arc");
    EXPECT_NE(line, nullptr);
    return indicator.enabled() && line && line->activeSelf();
}

}  // namespace detection_test
