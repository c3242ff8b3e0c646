#pragma once
// FireBall: whenever the hero targets an enemy and its own launcher's cooldown has passed (game
// time), the hero fires the projectiles of _fireBallData from where he stands at that enemy. The
// launcher is the ability's own: it takes no spell from the inventory.
#include <memory>

#include "engine/core/ref.h"
#include "engine/reflect/asset.h"
#include "game/abilities/ability_data.h"
#include "game/spells/spell.h"
#include "game/spells/spell_projectile_data.h"

namespace bw {

class EnemyDetector;

class FireBallAbilityData : public AbilityData {
public:
    class FireBallAbility : public Ability {
    public:
        // Missing projectile data is a null-reference error.
        FireBallAbility(Player& player, const eng::AssetRef<SpellProjectileData>& data);
        void Update() override;

    private:
        eng::Ref<Player> _player;
        eng::Ref<EnemyDetector> _detector;
        std::unique_ptr<Spell> _spell;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_fireBallData", &FireBallAbilityData::_fireBallData);
    }

    FireBallAbilityData() : AbilityData(AbilityLabel::FireBall) {}

    void Update() override {
        if (_ability) _ability->Update();
    }
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }

    const eng::AssetRef<SpellProjectileData>& FireBallData() const { return _fireBallData; }

private:
    eng::AssetRef<SpellProjectileData> _fireBallData;
};

}  // namespace bw
