#pragma once
// Zipsword: the hero's damage grows by _damagePercent of its value at the pick and his sword shows
// the electric trail from then on.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"

namespace bw {

class ZipswordAbilityData : public AbilityData {
public:
    class ZipswordAbility : public Ability {
    public:
        ZipswordAbility(Player& player, ZipswordAbilityData& data);
        void Update() override {}

    private:
        eng::Ref<Player> _player;
        ZipswordAbilityData& _data;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_damagePercent", &ZipswordAbilityData::_damagePercent, eng::atLeast(0));  // percent of the stat's value
    }

    ZipswordAbilityData() : AbilityData(AbilityLabel::Zipsword) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
    float GetPoints() override;

    // _damagePercent as a fraction.
    float DamagePercent() const { return static_cast<float>(_damagePercent) / 100.f; }

private:
    int _damagePercent = 0;  // percent
};

}  // namespace bw
