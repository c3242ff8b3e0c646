#pragma once
// SpeedBoost: the hero's run speed grows by _speedPercent of its value at the pick.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"

namespace bw {

class SpeedBoostAbilityData : public AbilityData {
public:
    class SpeedBoostAbility : public Ability {
    public:
        SpeedBoostAbility(Player& player, SpeedBoostAbilityData& data);
        void Update() override {}

    private:
        eng::Ref<Player> _player;
        SpeedBoostAbilityData& _data;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_speedPercent", &SpeedBoostAbilityData::_speedPercent, eng::atLeast(0));  // percent of the stat's value
    }

    SpeedBoostAbilityData() : AbilityData(AbilityLabel::SpeedBoost) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
    float GetPoints() override;

    // _speedPercent as a fraction.
    float SpeedPercent() const { return static_cast<float>(_speedPercent) / 100.f; }

private:
    int _speedPercent = 0;  // percent
};

}  // namespace bw
