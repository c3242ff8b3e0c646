#pragma once
// ResistBoost: the hero's resist grows by _resistPercent of its value at the pick (a resist of 0
// stays 0, but its level rises).
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"

namespace bw {

class ResistBoostAbilityData : public AbilityData {
public:
    class ResistBoostAbility : public Ability {
    public:
        ResistBoostAbility(Player& player, ResistBoostAbilityData& data);
        void Update() override {}

    private:
        eng::Ref<Player> _player;
        ResistBoostAbilityData& _data;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_resistPercent", &ResistBoostAbilityData::_resistPercent, eng::atLeast(0));  // percent of the stat's value
    }

    ResistBoostAbilityData() : AbilityData(AbilityLabel::ResistBoost) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
    float GetPoints() override;

    // _resistPercent as a fraction.
    float ResistPercent() const { return static_cast<float>(_resistPercent) / 100.f; }

private:
    int _resistPercent = 0;  // percent
};

}  // namespace bw
