/*
 * Turns spell names into asset pointers by building a content path for each and loading it.
 */
#include "tests/game_support/spell_kinds.h"

#include "engine/content/content.h"
#include "engine/core/world.h"
#include "game/spells/spell_data.h"

namespace game_testing {

const bw::SpellData* spellKind(eng::World& world, const std::string& name) {
    // Gives null when the loaded asset is of another type.
    return dynamic_cast<const bw::SpellData*>(world.content().loadAsset("data/spells/" + name + ".json").get());
}

// Keeps order and duplicates, so out[i] belongs to names[i].
std::vector<const bw::SpellData*> spellKinds(eng::World& world, const std::vector<std::string>& names) {
    std::vector<const bw::SpellData*> out;
    for (const auto& name : names) out.push_back(spellKind(world, name));
    return out;
}

}  // namespace game_testing
