#pragma once
// The abilities that cast by themselves: whenever the hero targets an enemy and the ability's own
// launcher's cooldown has passed (game time), the launcher fires its projectiles at that enemy,
// from where the hero stands or riding on him. The launcher is the ability's own: it takes no
// spell from the inventory. A kind names its label, where its projectiles go and the field its
// designers set them in.
#include <memory>

#include "engine/core/ref.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "game/abilities/ability_data.h"
#include "game/spells/spell.h"
#include "game/spells/spell_projectile_data.h"

namespace bw {

class EnemyDetector;

class AutoSpellAbilityData : public AbilityData {
public:
    // Where the projectiles are made.
    enum class Launch {
        FromHero,  // at his position, then on their own
        OnHero,    // on him, moving with him
    };

    class AutoSpellAbility : public Ability {
    public:
        // Missing projectile data is a null-reference error.
        AutoSpellAbility(Player& player, const eng::AssetRef<SpellProjectileData>& data, AbilityLabel ability,
                         Launch launch);
        void Update() override;

    private:
        eng::Ref<Player> _player;
        eng::Ref<EnemyDetector> _detector;
        std::unique_ptr<Spell> _spell;
        Launch _launch;
    };

    void Update() override {
        if (_ability) _ability->Update();
    }
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }

    const eng::AssetRef<SpellProjectileData>& ProjectileData() const { return _projectileData; }

protected:
    AutoSpellAbilityData(AbilityLabel label, Launch launch) : AbilityData(label), _kind(label), _launch(launch) {}

    // The base fields, then the projectiles under the name the kind's designers use.
    template <class F>
    static void declareProjectileField(F& f, const char* name) {
        AbilityData::declareFields(f);
        f.field(name, &AutoSpellAbilityData::_projectileData);
    }

    eng::AssetRef<SpellProjectileData> _projectileData;

private:
    AbilityLabel _kind;  // the kind's label, which the hero's missing parts are reported under
    Launch _launch;
};

}  // namespace bw
