#pragma once
// HealthBoost: the hero's maximum health grows by _healthPercent of its value at the pick; his
// current health stays, so the bar shows less than full until he is healed.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"

namespace bw {

class HealthBoostAbilityData : public AbilityData {
public:
    class HealthBoostAbility : public Ability {
    public:
        HealthBoostAbility(Player& player, HealthBoostAbilityData& data);
        void Update() override {}

    private:
        eng::Ref<Player> _player;
        HealthBoostAbilityData& _data;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_healthPercent", &HealthBoostAbilityData::_healthPercent, eng::atLeast(0));  // percent of the stat's value
    }

    HealthBoostAbilityData() : AbilityData(AbilityLabel::HealthBoost) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
    float GetPoints() override;

    // _healthPercent as a fraction.
    float HealthPercent() const { return static_cast<float>(_healthPercent) / 100.f; }

private:
    int _healthPercent = 0;  // percent
};

}  // namespace bw
