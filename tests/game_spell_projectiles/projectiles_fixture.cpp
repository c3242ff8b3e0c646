/*
 * Builds the enemies and projectiles that the tests act on and records what happens to them.
 * Templates go to the content folder as JSON, and fire spawns a copy from there and sets up its
 * Projectile before a frame runs. makeEnemy attaches handlers to the enemy's events that write
 * into journals shared with the returned EnemyParts, so a test reads results after stepping the
 * world. Causes of damage are read from the world's recorded facts instead.
 */
#include "tests/game_spell_projectiles/projectiles_fixture.h"

#include <filesystem>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/core/game_facts.h"
#include "game/enemies/enemy.h"
#include "game/spells/projectile.h"
#include "tests/game_support/death_journal.h"

namespace projectiles_test {

// The components are appended one at a time to keep the list flat; pushing the whole array would
// nest it as a single element.
nlohmann::json ProjectileRoot(const std::string& name, float radius, const nlohmann::json& components,
                              const nlohmann::json& children) {
    nlohmann::json list = nlohmann::json::array(
        {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
         {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", radius}}});
    for (const auto& c : components) list.push_back(c);
    return {{"name", name}, {"layer", 13}, {"components", list}, {"children", children}};
}

ProjectilesTest::ProjectilesTest(bool shippedContent) {
    if (shippedContent) {
        // The path has to name a template in the shipped folder, since this branch writes none of
        // its own.
        numberTemplate = "templates/effects/damage_number.json";
        startWorld(1, BW_CONTENT_DIR);
        return;
    }
    content.writeNumberTemplate(game_testing::NumberStyle::Still);
    content.copy(eng::Text::kDefaultFont);
    startWorld();
}

// Members of this class are destroyed before those of its base, so without the reset `deaths`
// would be gone while the world still held effects pointing to it.
ProjectilesTest::~ProjectilesTest() { tw.reset(); }  // the die effects write into `deaths` to the end

void ProjectilesTest::writeTemplate(const std::string& name, const nlohmann::json& root) {
    content.write("templates/" + name + ".json", nlohmann::json{{"root", root}}.dump(2));
}

EnemyParts ProjectilesTest::makeEnemy(const std::string& name, const EnemyOptions& options) {
    EnemyParts parts;
    game_testing::EnemySetup setup{.name = name,
                                 .position = options.position,
                                 .layer = options.layer,
                                 .dynamic = options.dynamic,
                                 .mass = options.mass,
                                 .upright = true,
                                 .health = options.health,
                                 .numberTemplate = numberTemplate};
    setup.dieEffect = [this](eng::Object& o) { o.addComponent<game_testing::DeathJournal>()->journal = &deaths; };
    const game_testing::EnemyBody built = game_testing::buildEnemy(*scene, setup);
    eng::Object* o = built.object;
    parts.body = built.body;
    parts.enemy = built.enemy;
    // Activated before the handlers below are added, so the journals hold nothing that activation
    // itself may raise.
    o->setActive(true);
    // Each handler holds its own copy of the shared pointer, so it writes to the same journal as
    // the returned parts and stays valid after this function ends.
    auto captured = parts.captured;
    parts.enemy->Captured.add([captured] { ++*captured; });
    auto hits = parts.hits;
    bw::Enemy* enemy = parts.enemy;
    // Records the health left, not the event's argument: a hit of 10 on 100 gives "90".
    parts.enemy->HealthChanged.add([hits, enemy](float) { hits->push_back(Text(enemy->Health())); });
    auto pushes = parts.pushes;
    parts.enemy->Pushed.add([pushes](glm::vec3 at) { pushes->push_back(Text(at)); });
    parts.object = o;
    return parts;
}

eng::Object* ProjectilesTest::fire(const std::string& name, glm::vec3 position, const Shot& shot) {
    eng::Object* copy = &spawn("templates/" + name + ".json", position);
    auto* projectile = copy->getComponent<bw::Projectile>();
    EXPECT_NE(projectile, nullptr) << name << " has no Projectile on its root";
    // The failure is already recorded; returning here spares the calls on a null pointer.
    if (!projectile) return copy;
    projectile->Init(shot.parent, shot.speed, shot.damage);
    projectile->SetCause(shot.cause);
    // An untargeted shot gets neither call. A targeted one may leave the enemy null and aim at a
    // bare point.
    if (shot.targeted) {
        projectile->SetTarget(shot.target);
        projectile->SetTargetPosition(shot.targetPosition);
    }
    return copy;
}

// Reads the enemy's handle, so the enemy must still exist when this is called.
Journal ProjectilesTest::causesOfHits(const EnemyParts& enemy) const {
    Journal causes;
    for (const bw::GameFact& fact : bw::FactsOf(**tw).Facts())
        if (fact.kind == bw::FactKind::Damaged && fact.subject == enemy.object->handle())
            causes.push_back(bw::DamageCauseName(fact.cause));
    return causes;
}

void ProjectilesTest::addColliders(const EnemyParts& enemy, int count) {
    for (int i = 0; i < count; ++i) {
        auto* extra = enemy.object->addComponent<eng::SphereCollider>();
        // With a count of 3 the centres rise to 0.4 and the spheres stay inside the enemy's
        // capsule, so there are more colliders to find but its reach is unchanged.
        extra->center = {0.f, 0.2f * static_cast<float>(i), 0.f};
        extra->radius = 0.4f;
    }
}

}  // namespace projectiles_test
