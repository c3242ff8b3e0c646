#pragma once
// Detonates into a tornado: the effect, then the orb's launcher fires its tornadoes at
// the orb. The orb itself ends by its collision rule, not here.
#include <memory>

#include "engine/core/ref.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "game/spells/active_spell.h"
#include "game/spells/spell.h"
#include "game/spells/spell_projectile_data.h"

namespace bw {

class TornadoSpell : public ActiveSpell {
public:
    template <class F>
    static void declareFields(F& f) {
        ActiveSpell::declareFields(f);
        f.field("_abilityData", &TornadoSpell::_abilityData);
    }

    void onCreate() override;
    void Explode(eng::Transform* targetPosition) override;

private:
    eng::AssetRef<SpellProjectileData> _abilityData;
    std::unique_ptr<Spell> _ability;
};

}  // namespace bw
