#pragma once
// Spell kinds by name: the data asset data/spells/<name>.json of a world's content, the very
// asset the orbs and pick-ups of that kind refer to.
#include <string>
#include <vector>

namespace bw {
class SpellData;
}

namespace eng {
class World;
}

namespace game_testing {

const bw::SpellData* spellKind(eng::World& world, const std::string& name);
std::vector<const bw::SpellData*> spellKinds(eng::World& world, const std::vector<std::string>& names);

}  // namespace game_testing
