#pragma once
// Detonates into an ice blast: no effect of its own; the orb's launcher fires from the
// orb with the hero as the projectiles' parent, aimed at where the target stands now, and the
// orb ends. The hero is the Player above the orb, looked up before its first frame.
#include <memory>

#include "engine/core/ref.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "game/spells/active_spell.h"
#include "game/spells/spell.h"
#include "game/spells/spell_projectile_data.h"

namespace bw {

class Player;

class IceBlastSpell : public ActiveSpell {
public:
    template <class F>
    static void declareFields(F& f) {
        ActiveSpell::declareFields(f);
        f.field("_abilityData", &IceBlastSpell::_abilityData);
    }

    void onStart() override;
    void Explode(eng::Transform* targetPosition) override;

private:
    eng::AssetRef<SpellProjectileData> _abilityData;
    std::unique_ptr<Spell> _ability;
    eng::Ref<Player> _parentTransform;
};

}  // namespace bw
