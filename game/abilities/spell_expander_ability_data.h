#pragma once
// SpellsExpander: the hero can carry _amount more spells. A hero without an inventory gets
// nothing.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"

namespace bw {

class SpellHolder;

class SpellExpanderAbilityData : public AbilityData {
public:
    class SpellExpanderAbility : public Ability {
    public:
        SpellExpanderAbility(Player& player, SpellExpanderAbilityData& data);
        void Update() override {}

    private:
        SpellExpanderAbilityData& _data;
        eng::Ref<SpellHolder> _spellHolder;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_amount", &SpellExpanderAbilityData::_amount, eng::atLeast(0));  // spells
    }

    SpellExpanderAbilityData() : AbilityData(AbilityLabel::SpellsExpander) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
    float GetPoints() override;

    int Amount() const { return _amount; }

private:
    int _amount = 0;  // more spells carried
};

}  // namespace bw
