#pragma once
// The detonations that fire a launcher: the kind's projectile data (_abilityData) builds the
// launcher, and Launch fires it. Each kind says when it builds and what else its detonation does.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "game/spells/active_spell.h"
#include "game/spells/spell.h"
#include "game/spells/spell_projectile_data.h"

namespace bw {

class LaunchingSpell : public ActiveSpell {
public:
    template <class F>
    static void declareFields(F& f) {
        ActiveSpell::declareFields(f);
        f.field("_abilityData", &LaunchingSpell::_abilityData);
    }

protected:
    // Missing data is a null-reference error.
    void BuildLauncher() { BuildAbility(_ability, _abilityData); }
    // Fires from `parent` (the orb, or the hero) towards `targetPosition`; builds the launcher
    // first when the orb detonates before its first frame.
    void Launch(eng::Transform* parent, glm::vec3 targetPosition) {
        FireSpell(_ability, _abilityData, parent, targetPosition);
    }

private:
    eng::AssetRef<SpellProjectileData> _abilityData;
    std::unique_ptr<Spell> _ability;
};

}  // namespace bw
