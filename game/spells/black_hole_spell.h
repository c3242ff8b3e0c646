#pragma once
// Detonates into a black hole: the effect, then the orb's launcher fires its
// projectiles at the orb, and the orb ends.
#include <memory>

#include "engine/core/ref.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "game/spells/active_spell.h"
#include "game/spells/spell.h"
#include "game/spells/spell_projectile_data.h"

namespace bw {

class BlackHoleSpell : public ActiveSpell {
public:
    template <class F>
    static void declareFields(F& f) {
        ActiveSpell::declareFields(f);
        f.field("_abilityData", &BlackHoleSpell::_abilityData);
    }

    void onStart() override;
    void Explode(eng::Transform* targetPosition) override;

private:
    eng::AssetRef<SpellProjectileData> _abilityData;
    std::unique_ptr<Spell> _ability;
};

}  // namespace bw
