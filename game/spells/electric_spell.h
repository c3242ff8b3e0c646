#pragma once
// Detonates into chain lightning: the effect, a push on the enemies inside the radius,
// then the orb's launcher fires its sparks at the orb, and the orb ends.
#include <memory>

#include "engine/core/ref.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "game/spells/active_spell.h"
#include "game/spells/spell.h"
#include "game/spells/spell_projectile_data.h"

namespace bw {

class ElectricSpell : public ActiveSpell {
public:
    template <class F>
    static void declareFields(F& f) {
        ActiveSpell::declareFields(f);
        f.field("_abilityData", &ElectricSpell::_abilityData);
    }

    void onStart() override;
    void Explode(eng::Transform* targetPosition) override;

private:
    eng::AssetRef<SpellProjectileData> _abilityData;
    std::unique_ptr<Spell> _ability;
};

}  // namespace bw
