#pragma once
// Spell scenes built in code in a TestWorld with a temporary content folder: enemies with a
// recording die effect, blinker and damage numbers; a hero; orbs of any detonation kind; a
// recording projectile kind fired from test data; and journals the test kinds write into.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/spells/active_spell.h"
#include "game/spells/projectile.h"
#include "game/spells/spell_projectile_data.h"
#include "tests/game_support/enemy_builder.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/journal.h"
#include "tests/game_support/wiring.h"

namespace eng {
class Rigidbody;
}

namespace bw {
class Enemy;
class Player;
class SpellCaster;
}  // namespace bw

namespace spells_test {

using game_testing::Journal;
using game_testing::kEnemyLayer;
using game_testing::kEnemyMask;
using game_testing::setAssetField;
using game_testing::setField;
using game_testing::Text;

// Where the test kinds write; each test's fixture points them at its own journals.
Journal& shotJournal();
Journal& spellJournal();
// Where the orb was when a RecordingSpell last detonated.
glm::vec3 lastDetonation();

// A projectile kind for the tests: records how the launcher set it up, flies towards its target
// position at Speed when _flies, and on touching an enemy deals Damage without a push and ends.
class RecordingProjectile : public bw::Projectile {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::Projectile::declareFields(f);
        f.field("_flies", &RecordingProjectile::_flies);
    }
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    void SetTarget(bw::Enemy* target) override;
    void SetTargetPosition(glm::vec3 targetPosition) override;
    void OnTargetDied() override;
    void Move(glm::vec3 direction) override;

    float SpeedGiven() const { return Speed; }
    int DamageGiven() const { return Damage; }

private:
    bool _flies = false;
    glm::vec3 _targetPosition{0.f};
};

// A detonation that only records what it was given and where the orb was.
class RecordingSpell : public bw::ActiveSpell {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::ActiveSpell::declareFields(f);
    }
    void Explode(eng::Transform* targetPosition) override;
};

struct EnemyParts {
    eng::Object* object = nullptr;
    bw::Enemy* enemy = nullptr;
    eng::Rigidbody* body = nullptr;
};

struct EnemyOptions {
    glm::vec3 position{0.f};
    float health = 10.f;
    bool dynamic = false;  // a free body without gravity (explosion forces move it)
    int layer = kEnemyLayer;
};

class SpellsTest : public game_testing::GameTest {
protected:
    SpellsTest();
    ~SpellsTest() override;

    // An enemy "name" with a capsule, a body, a die effect writing into `journal`, a blinker and
    // numbers.
    EnemyParts makeEnemy(const std::string& name, const EnemyOptions& options = {});
    // The hero "Hero" at position with a Player and an empty orbit centre "Hero/Orbit".
    bw::Player& makeHero(glm::vec3 position);
    // An orb "Orb" under parent at worldPosition: a dynamic-ready body, a sphere collider of radius
    // 0.25, a circling mover, a SpellCaster (or CastInHandSpell) and one detonation of `kind`.
    // `spellFields` are set on the detonation after the defaults (test effect, radius 3, force
    // 300, damage 4, enemy mask, data/spells/orb_shot.json for the kinds that fire).
    bw::SpellCaster& makeOrb(const std::string& kind, eng::Object* parent, glm::vec3 worldPosition,
                             const nlohmann::json& spellFields = nlohmann::json::object(), bool castInHand = false);
    eng::AssetRef<bw::SpellProjectileData> data(const std::string& path);
    // Root objects carrying a RecordingProjectile.
    std::vector<RecordingProjectile*> shots() const;

    Journal journal;  // enemies' die effects
    Journal shotLog;  // test projectiles
    Journal spellLog; // recording detonations
};

}  // namespace spells_test
