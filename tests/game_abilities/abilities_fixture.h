#pragma once
// The game's own hero in a small arena, loaded from a scene file in a temporary content folder
// that holds copies of the game's templates, data, hero clips, fonts and UI pictures. The hero
// (Health 100, Damage 10, Speed 5, Resist 10) carries an AbilityHolder; the scene may also place
// the ability offer (the shipped chooser template with a bundle) and holds a stock of spell orbs
// to fill the hero's inventory from. Frames are 1/60 s; pointer input is played frame by frame
// as a platform would.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/asset.h"
#include "game/abilities/ability_data.h"
#include "game/player/stats.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/journal.h"

namespace eng {
class Object;
}

namespace bw {
class AbilityChooser;
class AbilityHolder;
class Enemy;
class Player;
class PlayerAttacker;
class PlayerSword;
class PlayerSwordHitter;
class SpellHolder;
}  // namespace bw

namespace abilities_test {

using game_testing::Journal;
using game_testing::Text;

struct ArenaOptions {
    std::string scene = "arena";  // "arena" or "next", the two scenes of the build list
    std::string bundle;           // a bundle asset: the scene places the ability offer with it
    bool holder = true;           // the hero carries an AbilityHolder
    bool atSafePoint = false;     // loaded as a finished level loads the next: at the next frame's end
};

struct EnemyOptions {
    float health = 1000.f;
    bool standing = false;  // a capsule of radius 0.4 standing on the given point, not centred on it
    float radius = 0.5f;    // of a centred capsule
    float height = 2.f;
};

class AbilitiesTest : public game_testing::GameTest {
protected:
    AbilitiesTest();
    ~AbilitiesTest() override;

    // Writes data/abilities/test_<name>.json of `type` with `fields`; returns its path.
    std::string writeAbility(const std::string& name, const std::string& type, const nlohmann::json& fields = {});
    // Writes data/abilities/test_<name>.json listing `abilities` (asset paths); returns its path.
    std::string writeBundle(const std::string& name, const std::vector<std::string>& abilities);
    // The asset at `path`, loaded through the world's content (the one cached for the whole run).
    bw::AbilityData& ability(const std::string& path);

    // Writes the scene and loads it now.
    void loadArena(const ArenaOptions& options = {});

    // An enemy on the "Enemy" layer at `p`, upright and kinematic, whose death is written into
    // `deaths`.
    bw::Enemy& spawnEnemy(glm::vec3 p, const EnemyOptions& options = {}, const std::string& name = "Enemy");
    // One orb of the black-hole kind into the hero's inventory.
    void giveSpell();
    // A point inside the hero's blade, clear of his body.
    glm::vec3 inTheBlade() const;

    bw::Player& hero() const;
    bw::AbilityHolder& holder() const;
    bw::PlayerAttacker& attacker() const;
    bw::PlayerSwordHitter& hitter() const;
    bw::PlayerSword& sword() const;
    bw::SpellHolder& spells() const;
    bw::AbilityChooser& chooser() const;
    float stat(bw::Stats label) const;

    // The centre of a UI element on screen (window pixels, origin top-left).
    glm::vec2 screenPointOf(const eng::Object& element) const;

    Journal deaths;

private:
    eng::Object* heroObject() const;
};

}  // namespace abilities_test
