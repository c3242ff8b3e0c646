#pragma once
// SpikeArmor: whenever the hero targets an enemy and its own launcher's cooldown has passed (game
// time), the projectiles of _spikeArmorData are made on the hero and move with him. The launcher
// is the ability's own: it takes no spell from the inventory.
#include <memory>

#include "engine/core/ref.h"
#include "engine/reflect/asset.h"
#include "game/abilities/ability_data.h"
#include "game/spells/spell.h"
#include "game/spells/spell_projectile_data.h"

namespace bw {

class EnemyDetector;

class SpikeArmorAbilityData : public AbilityData {
public:
    class SpikeArmorAbility : public Ability {
    public:
        // Missing projectile data is a null-reference error.
        SpikeArmorAbility(Player& player, const eng::AssetRef<SpellProjectileData>& data);
        void Update() override;

    private:
        eng::Ref<Player> _player;
        eng::Ref<EnemyDetector> _detector;
        std::unique_ptr<Spell> _spell;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_spikeArmorData", &SpikeArmorAbilityData::_spikeArmorData);
    }

    SpikeArmorAbilityData() : AbilityData(AbilityLabel::SpikeArmor) {}

    void Update() override {
        if (_ability) _ability->Update();
    }
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
    // The projectile damage of _spikeArmorData; 0 without data.
    float GetPoints() override;

    const eng::AssetRef<SpellProjectileData>& SpikeArmorData() const { return _spikeArmorData; }

private:
    eng::AssetRef<SpellProjectileData> _spikeArmorData;
};

}  // namespace bw
